// Easy mandalas (about 60–150 regions): a few wide rings of large sectors with a petal or
// a bead over each, inside a frame that changes from seed to seed (corner fans, a scalloped
// border, a square of triangles or a plain circle).
#include <cstdio>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

constexpr Vec C{256, 256};

// Formats the point at radius r and angle a around the centre as a path coordinate pair.
std::string At(double r, double a) {
  const Vec p = Polar(C, r, a);
  return Num(p.x) + " " + Num(p.y);
}

// Runs along the outer arc from a0 to a1, then back along the inner one with the opposite sweep.
// The large-arc flag is 0, so the span must stay below half a turn; the widest used here is an
// eighth.
std::string Sector(double r0, double r1, double a0, double a1) {
  const std::string rr1 = Num(r1) + " " + Num(r1), rr0 = Num(r0) + " " + Num(r0);
  return "M" + At(r1, a0) + "A" + rr1 + " 0 0 1 " + At(r1, a1) + "L" + At(r0, a1) + "A" + rr0 + " 0 0 0 " + At(r0, a0) +
         "Z";
}

// The control points sit at the middle radius, half to either side. A quadratic curve goes halfway
// towards its control point, so the petal is about half as wide as they are apart.
std::string Petal(double r0, double r1, double a, double half) {
  const Vec base = Polar(C, r0, a), tip = Polar(C, r1, a);
  const Vec left = Polar(C, (r0 + r1) / 2, a - half), right = Polar(C, (r0 + r1) / 2, a + half);
  auto s = [](Vec v) { return Num(v.x) + " " + Num(v.y); };
  return "M" + s(base) + "Q" + s(left) + " " + s(tip) + "Q" + s(right) + " " + s(base) + "Z";
}

void Frame(Drawing& d, Rng& rng, int kind, const std::string& a, const std::string& b) {
  switch (kind) {
    case 0:  // a fan of three quarter rings in each corner
      for (int corner = 0; corner < 4; ++corner) {
        // The low bit of corner picks right, the high bit bottom; the signs below point into the
        // square.
        const double cx = corner % 2 ? 512 : 0, cy = corner / 2 ? 512 : 0;
        const double sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
        // Largest first (108, 72, 36), or the big quarter discs would hide the small ones.
        for (int ring = 3; ring >= 1; --ring) {
          const double r = 36.0 * ring;
          char path[160];
          // The sweep flag flips between neighbouring corners, because the arc always goes from
          // the horizontal edge to the vertical one.
          std::snprintf(path, sizeof path, "M%g %gL%g %gA%g %g 0 0 %d %g %gZ", cx, cy, cx + sx * r, cy, r, r,
                        sx * sy > 0 ? 1 : 0, cx, cy + sy * r);
          d.AddPath(path, ring % 2 ? a : b);
        }
      }
      break;
    case 1: {  // scallops around the circle
      const int n = rng.Int(12, 18);
      // The circles reach from 208 to 264 around the centre. The first ring, drawn later out to
      // 228, covers their inner part.
      for (int i = 0; i < n; ++i) d.AddCircle(Polar(C, 236, 2 * PI * i / n), 28, i % 2 ? a : b);
      break;
    }
    case 2: {  // a border of triangles along the square
      const int n = 8;
      const double step = 512.0 / n;
      for (int side = 0; side < 4; ++side)
        for (int i = 0; i < n; ++i) {
          const double t0 = i * step, t1 = (i + 1) * step, tm = (t0 + t1) / 2, depth = 30;
          Polygon tri;
          if (side == 0) tri = {{t0, 0}, {t1, 0}, {tm, depth}};
          if (side == 1) tri = {{512, t0}, {512, t1}, {512 - depth, tm}};
          if (side == 2) tri = {{t0, 512}, {t1, 512}, {tm, 512 - depth}};
          if (side == 3) tri = {{0, t0}, {0, t1}, {depth, tm}};
          d.AddPolygon(tri, (i + side) % 2 ? a : b);
        }
      break;
    }
    default:  // a plain ring
      d.AddCircle(C, 250, a);
      break;
  }
}

}  // namespace

std::string GenerateEasyMandala(uint64_t seed) {
  Rng rng(seed * 104729 + 11);
  const Scheme& scheme = Schemes()[(seed * 5 + 2) % Schemes().size()];
  const auto& colors = scheme.colors;
  auto color = [&](size_t i) { return colors[i % colors.size()]; };
  Drawing d;
  d.AddPath("M0 0H512V512H0Z", color(0));
  // Frame may draw from the same rng, so a change to its draws alters the rings that follow.
  Frame(d, rng, static_cast<int>(seed % 4), color(3), color(5));
  const int rings = rng.Int(3, 4);
  double outer = 228;
  for (int ring = 0; ring < rings; ++ring) {
    // Four rings take at most 208 of the 228, which leaves the rosette a radius of at least 20.
    const double inner = outer - rng.Range(38, 52);
    // An even count lets the two sector colours alternate all the way round.
    const int n = rng.Int(2, 4) * 4;  // 8, 12 or 16 sectors
    // Odd rings turn by half a sector, so their edges meet the middles of the sectors outside
    // them.
    const double offset = ring % 2 ? PI / n : 0;
    const size_t base = static_cast<size_t>(ring) * 2 + 1;
    for (int i = 0; i < n; ++i) {
      const double a0 = offset + 2 * PI * i / n, a1 = offset + 2 * PI * (i + 1) / n;
      d.AddPath(Sector(inner, outer, a0, a1), color(base + static_cast<size_t>(i % 2)));
    }
    for (int i = 0; i < n; ++i) {
      const double a = offset + 2 * PI * (i + 0.5) / n;
      if (ring % 2 == 0) d.AddPath(Petal(inner + 4, outer - 4, a, PI / n * 0.8), color(base + 3));
      else d.AddCircle(Polar(C, (inner + outer) / 2, a), (outer - inner) * 0.28, color(base + 4));
    }
    outer = inner;
  }
  // The rosette in the middle.
  const int petals = rng.Int(5, 8);
  d.AddCircle(C, outer, color(2));
  for (int i = 0; i < petals; ++i)
    d.AddPath(Petal(outer * 0.25, outer * 0.95, 2 * PI * i / petals, PI / petals), color(6));
  // Covers the petals' inner ends, which start at 0.25 of the radius.
  d.AddCircle(C, outer * 0.28, color(4));
  return d.Svg();
}

}  // namespace content
