// Geometric tilings: tumbling blocks (hexagons split into three shaded rhombi), a triangle
// kaleidoscope coloured in rings, and Truchet tiles of quarter circles.
#include <algorithm>
#include <cmath>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

const Polygons FRAME = {RectPolygon(0, 0, 512, 512)};

void AddClipped(Drawing& drawing, const Polygon& tile, const std::string& color) {
  bool inside = std::all_of(tile.begin(), tile.end(),
                            [](Vec p) { return p.x >= 0 && p.x <= 512 && p.y >= 0 && p.y <= 512; });
  if (inside) {
    drawing.AddPolygon(tile, color);
    return;
  }
  Polygons part = Intersect({tile}, FRAME);
  // Even a sliver at the edge is kept: the canvas must be covered (the compiler gives an
  // untappable one the line colour).
  if (Area(part) > 0) drawing.AddPolygons(part, color);
}

void TumblingBlocks(Drawing& drawing, Rng& rng, const std::vector<std::string>& colors) {
  const double s = rng.Range(17, 26);  // hexagon side
  const double w = std::sqrt(3.0) * s;
  const int hues = std::min<int>(6, static_cast<int>(colors.size()) / 2);
  for (int row = -1; row * 1.5 * s < 512 + s; ++row) {
    for (int col = -1; col * w < 512 + w; ++col) {
      Vec c{col * w + (row % 2 ? w / 2 : 0), row * 1.5 * s};
      Vec top = c + Vec{0, -s}, bottom = c + Vec{0, s};
      Vec ul = c + Vec{-w / 2, -s / 2}, ur = c + Vec{w / 2, -s / 2};
      Vec ll = c + Vec{-w / 2, s / 2}, lr = c + Vec{w / 2, s / 2};
      // One hue per block, in diagonal stripes; light top, mid left, dark right.
      const int hue = ((col + row / 2) % hues + hues) % hues;
      const std::string& base = colors[static_cast<size_t>(hue * 2 + 1) % colors.size()];
      AddClipped(drawing, {top, ur, c, ul}, Shade(base, 0.35));
      AddClipped(drawing, {ul, c, bottom, ll}, base);
      AddClipped(drawing, {c, ur, lr, bottom}, Shade(base, -0.3));
    }
  }
}

void Kaleidoscope(Drawing& drawing, Rng& rng, const std::vector<std::string>& colors) {
  const double s = rng.Range(24, 34);  // triangle side
  const double h = s * std::sqrt(3.0) / 2;
  const int count = static_cast<int>(colors.size());
  const double phase = rng.Range(0, 3);
  for (int row = -1; row * h < 512 + h; ++row) {
    for (int col = -2; col * s / 2 < 512 + 2 * s; ++col) {
      const bool up = ((col + row) % 2 + 2) % 2 == 0;
      const double x = col * s / 2, y = row * h;
      Polygon tri = up ? Polygon{{x, y + h}, {x + s / 2, y}, {x + s, y + h}}
                       : Polygon{{x, y}, {x + s, y}, {x + s / 2, y + h}};
      Vec c = Centroid(tri) - Vec{256, 256};
      // Hexagonal rings around the centre, with a six-fold twist.
      double a = std::atan2(c.y, c.x);
      double ring = c.Length() / (h * 1.6) + 0.8 * std::sin(6 * a + phase);
      int index = ((static_cast<int>(ring) + (up ? 0 : 1)) % count + count) % count;
      AddClipped(drawing, tri, colors[static_cast<size_t>(index)]);
    }
  }
}

Polygon QuarterDisc(Vec corner, double r, double a0) {
  Polygon p{corner};
  for (int i = 0; i <= 12; ++i) p.push_back(Polar(corner, r, a0 + PI / 2 * i / 12));
  return p;
}

void Truchet(Drawing& drawing, Rng& rng, const std::vector<std::string>& colors) {
  const int n = rng.Int(14, 18);
  const double s = 512.0 / n;
  const int count = static_cast<int>(colors.size());
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      Vec o{i * s, j * s};
      const bool flip = rng.Chance(0.5);
      // Two opposite corners carry a quarter disc; the rest of the square is the ground.
      Vec c1 = flip ? o : o + Vec{s, 0}, c2 = flip ? o + Vec{s, s} : o + Vec{0, s};
      double a1 = flip ? 0 : PI / 2, a2 = flip ? PI : -PI / 2;
      const int parity = (i + j + (flip ? 1 : 0)) % 2;
      const int band = (i / 4 + j / 4) % std::max(1, count / 2);
      drawing.AddPolygon(RectPolygon(o.x, o.y, o.x + s, o.y + s),
                         colors[static_cast<size_t>(band * 2 + parity) % colors.size()]);
      drawing.AddPolygon(QuarterDisc(c1, s / 2, a1),
                         colors[static_cast<size_t>(band * 2 + 1 - parity) % colors.size()]);
      drawing.AddPolygon(QuarterDisc(c2, s / 2, a2),
                         colors[static_cast<size_t>(band * 2 + 1 - parity) % colors.size()]);
    }
  }
}

}  // namespace

std::string GenerateTiling(uint64_t seed) {
  Rng rng(seed);
  const auto& schemes = Schemes();
  const Scheme& scheme = schemes[(seed * 5 + 1) % schemes.size()];
  std::vector<std::string> colors = scheme.colors;
  Drawing drawing;
  switch (seed % 3) {
    case 0:
      TumblingBlocks(drawing, rng, colors);
      break;
    case 1:
      Kaleidoscope(drawing, rng, colors);
      break;
    default:
      Truchet(drawing, rng, colors);
      break;
  }
  return drawing.Svg();
}

}  // namespace content
