// Mandalas: concentric bands around the centre, each a ring of sectors with a repeated
// motif (petals, beads, diamonds, zigzags) drawn over it, and a rosette in the middle.
#include <algorithm>
#include <array>
#include <cstdio>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

constexpr Vec CENTER{256, 256};

// Gives the point at radius r and angle a about CENTER as the "x y" text that path commands take.
std::string P(double r, double a) {
  Vec p = Polar(CENTER, r, a);
  return Num(p.x) + " " + Num(p.y);
}

// Runs along the outer arc from a0 to a1, steps in to r0 and returns along the inner arc with the
// opposite sweep flag, so a1 must be greater than a0. The large-arc flag matters once the span
// passes half a turn; without it the shorter way round would be drawn. With r0 at zero there is no
// inner arc, so the shape closes at the centre as a wedge.
std::string SectorPath(double r0, double r1, double a0, double a1) {
  const int large = (a1 - a0) > PI ? 1 : 0;
  std::string d = "M" + P(r1, a0) + "A" + Num(r1) + " " + Num(r1) + " 0 " + std::to_string(large) + " 1 " + P(r1, a1);
  if (r0 <= 0.01) return d + "L" + Num(CENTER.x) + " " + Num(CENTER.y) + "Z";
  return d + "L" + P(r0, a1) + "A" + Num(r0) + " " + Num(r0) + " 0 " + std::to_string(large) + " 0 " + P(r0, a0) + "Z";
}

// A pointed petal from radius r0 to r1 along angle a, `halfWidth` wide at its widest (units).
std::string PetalPath(double r0, double r1, double a, double halfWidth, double belly) {
  Vec base = Polar(CENTER, r0, a), tip = Polar(CENTER, r1, a);
  // Dividing by the length needs r0 and r1 to differ.
  Vec dir = (tip - base) * (1.0 / (tip - base).Length());
  Vec side{-dir.y, dir.x};
  double len = (tip - base).Length();
  // The handles sit further out than the curve will go, because a cubic passes inside its control
  // points: halfway along, the side offset is 0.375 * (1.33 + 1.1), about 0.91 of halfWidth.
  Vec c1 = base + dir * (len * belly) + side * (halfWidth * 1.33);
  Vec c2 = base + dir * (len * (belly + 0.35)) + side * (halfWidth * 1.1);
  Vec c3 = base + dir * (len * (belly + 0.35)) - side * (halfWidth * 1.1);
  Vec c4 = base + dir * (len * belly) - side * (halfWidth * 1.33);
  auto s = [](Vec v) { return Num(v.x) + " " + Num(v.y); };
  return "M" + s(base) + "C" + s(c1) + " " + s(c2) + " " + s(tip) + "C" + s(c3) + " " + s(c4) + " " + s(base) + "Z";
}

std::string PolygonPath(std::initializer_list<Vec> points) {
  Polygon p(points);
  return Drawing::PathData(p);
}

enum class Motif { Petals, DoublePetals, Beads, Diamonds, Zigzag, Bricks, Scallops };

}  // namespace

// Every random choice comes from one Rng in sequence, so adding, removing or moving a draw changes
// the pictures of existing seeds. The scheme comes straight from the seed: with 12 schemes, seed
// 14 takes index 2.
std::string GenerateMandala(uint64_t seed) {
  Rng rng(seed);
  const auto& schemes = Schemes();
  const Scheme& scheme = schemes[seed % schemes.size()];
  // A copy, since the erasing below must not touch the shared table.
  std::vector<std::string> colors = scheme.colors;
  // A mandala uses 9 to 12 of the scheme's colours, kept in the scheme's order.
  while (colors.size() > 12 || (colors.size() > 9 && rng.Chance(0.4)))
    colors.erase(colors.begin() + rng.Int(0, int(colors.size()) - 1));
  auto pick = [&] { return colors[static_cast<size_t>(rng.Int(0, int(colors.size()) - 1))]; };

  Drawing drawing;
  // Background with a corner ornament in each corner.
  const std::string paper = colors[0];
  drawing.AddPath("M0 0H512V512H0Z", paper);
  const std::string cornerA = pick(), cornerB = pick();
  // Quarter discs, so that nothing reaches past the picture's square.
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of the corner number selects right, bit 1 bottom; sx and sy then point from that
    // corner into the picture.
    const double cx = corner % 2 ? 512.0 : 0.0, cy = corner / 2 ? 512.0 : 0.0;
    const double sx = corner % 2 ? -1.0 : 1.0, sy = corner / 2 ? -1.0 : 1.0;
    // Each arc runs from the horizontal edge to the vertical one. Mirroring one axis reverses its
    // direction, so the flag flips with the sign of sx * sy.
    const int sweep = sx * sy > 0 ? 1 : 0;
    // Largest first (102, 68, 34), so each smaller disc stays visible on top.
    for (int ring = 3; ring >= 1; --ring) {
      const double r = 34.0 * ring;
      char d[160];
      std::snprintf(d, sizeof d, "M%g %gL%g %gA%g %g 0 0 %d %g %gZ", cx, cy, cx + sx * r, cy, r, r, sweep, cx,
                    cy + sy * r);
      drawing.AddPath(d, ring % 2 ? cornerA : cornerB);
    }
  }

  double r1 = rng.Range(236, 250);
  const std::array motifs = {Motif::Petals, Motif::DoublePetals, Motif::Beads,   Motif::Diamonds,
                             Motif::Zigzag, Motif::Bricks,       Motif::Scallops};
  // Starting with Beads means the outermost band is never beads.
  Motif last = Motif::Beads;
  int band = 0;
  while (r1 > 46) {
    // The cap at r1 - 30 keeps the inner radius at 30 or more: from r1 = 47 the width is 17. The
    // loop therefore leaves a rosette radius between 30 and 46.
    double width = std::min(r1 - 30, rng.Range(20, 34) + r1 * 0.05);
    double r0 = r1 - width;
    double mid = (r0 + r1) / 2;
    // Keep each repeat around 22..40 units along the band.
    int n = std::max(8, static_cast<int>(2 * PI * mid / rng.Range(24, 40)) / 4 * 4);
    Motif motif;
    do motif = motifs[static_cast<size_t>(rng.Int(0, int(motifs.size()) - 1))];
    while (motif == last);
    last = motif;
    const std::string base1 = pick(), base2 = rng.Chance(0.5) ? base1 : pick();
    const std::string fg1 = pick(), fg2 = pick(), fg3 = pick();
    // n is a multiple of 4, so colours alternating by k % 2 also differ where the ring closes. At
    // mid = 200 and a draw of 30, 41.9 is cut to 41 and then to 40. Odd bands are turned by half
    // of their own repeat.
    const double step = 2 * PI / n, offset = (band % 2) * step / 2 - PI / 2;
    // The band's ground: one sector per repeat.
    if (motif != Motif::Bricks) {
      for (int k = 0; k < n; ++k)
        drawing.AddPath(SectorPath(r0, r1, offset + k * step, offset + (k + 1) * step), k % 2 ? base2 : base1);
    }
    for (int k = 0; k < n; ++k) {
      const double a = offset + (k + 0.5) * step;
      switch (motif) {
        case Motif::Petals:
          // The tip reaches past r1 into the band outside, which is already painted because bands
          // are drawn from the rim inwards.
          drawing.AddPath(PetalPath(r0 + 1, r1 + width * 0.3, a, mid * step * 0.42, 0.15), fg1);
          break;
        case Motif::DoublePetals:
          drawing.AddPath(PetalPath(r0 + 1, r1 + width * 0.25, a, mid * step * 0.45, 0.15), fg1);
          drawing.AddPath(PetalPath(r0 + width * 0.22, r1 - width * 0.05, a, mid * step * 0.22, 0.2), fg2);
          break;
        case Motif::Beads: {
          // Limited by both the band's width and the repeat's arc length, so a bead fits its
          // sector: 30 by 35 gives 10.8.
          const double radius = std::min(width, mid * step) * 0.36;
          drawing.AddCircle(Polar(CENTER, mid, a), radius, fg1);
          if (radius > 7) drawing.AddCircle(Polar(CENTER, mid, a), radius * 0.45, fg2);
          break;
        }
        case Motif::Diamonds:
          drawing.AddPath(PolygonPath({Polar(CENTER, r0 + 2, a), Polar(CENTER, mid, a - step * 0.42),
                                       Polar(CENTER, r1 - 2, a), Polar(CENTER, mid, a + step * 0.42)}),
                          k % 2 ? fg1 : fg2);
          break;
        case Motif::Zigzag:
          // The feet at a - step / 2 and a + step / 2 meet those of the neighbours, which makes
          // the zigzag continuous.
          drawing.AddPath(
              PolygonPath({Polar(CENTER, r0, a - step / 2), Polar(CENTER, r1, a), Polar(CENTER, r0, a + step / 2)}),
              fg1);
          break;
        case Motif::Bricks: {
          // Two courses fill the whole band, so no ground is needed; the inner one is shifted by
          // half a step to stagger the joints.
          const double split = r0 + width * 0.5;
          drawing.AddPath(SectorPath(split, r1, a - step / 2, a + step / 2), k % 2 ? fg1 : fg2);
          drawing.AddPath(SectorPath(r0, split, a, a + step), k % 2 ? fg3 : base1);
          break;
        }
        case Motif::Scallops:
          drawing.AddPath(SectorPath(r1 - width * 0.55, r1 + width * 0.15, a - step * 0.4, a + step * 0.4), fg1);
          drawing.AddCircle(Polar(CENTER, r0 + width * 0.3, a), std::min(width, mid * step) * 0.2, fg2);
          break;
      }
    }
    // The next band starts exactly at this one's inner edge; after the last pass r1 is the
    // rosette's radius.
    r1 = r0;
    ++band;
  }
  // The rosette: petals around a disc with a soft radial gradient.
  const int petals = rng.Chance(0.5) ? 8 : 12;
  const std::string petalA = pick(), petalB = pick();
  drawing.AddCircle(CENTER, r1, pick());
  for (int k = 0; k < petals; ++k) {
    const double a = 2 * PI * k / petals - PI / 2;
    drawing.AddPath(PetalPath(r1 * 0.2, r1 * 0.98, a, r1 * 0.26, 0.1), k % 2 ? petalA : petalB);
  }
  const std::string core = pick();
  // Drawn last, to cover the inner ends of the petals, which start at 0.2 of r1.
  drawing.AddRadialGradientPath(Drawing::CirclePath(CENTER, r1 * 0.3), CENTER, r1 * 0.3,
                                {{0, Shade(core, 0.55)}, {1, core}});
  return drawing.Svg();
}

}  // namespace content
