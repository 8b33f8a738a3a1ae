// Islamic star patterns: on a square grid, an eight- or sixteen-point star at every node, cut
// into its points and an inner rosette of kites, with a small four-point star at the centre of
// each cell and the ground between them in pieces of its own. Every piece is cut by Clipper
// from the same lines, so neighbours share their borders exactly.
#include <cmath>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

Polygon StarPolygon(Vec c, int points, double outer, double inner, double turn) {
  Polygon star;
  for (int i = 0; i < 2 * points; ++i) star.push_back(Polar(c, i % 2 ? inner : outer, turn + PI * i / points));
  return star;
}

// The wedge of the plane around `c` between two angles, reaching past `reach`.
Polygon Wedge(Vec c, double a0, double a1, double reach) {
  return {c, Polar(c, reach, a0), Polar(c, reach, (a0 + a1) / 2), Polar(c, reach, a1)};
}

}  // namespace

std::string GenerateStarPattern(uint64_t seed) {
  Rng rng(seed * 2654435761ull + 5);
  const Scheme& scheme = Schemes()[(seed * 11 + 6) % Schemes().size()];
  auto color = [&](size_t i) { return scheme.colors[i % scheme.colors.size()]; };
  const int cells = 2 + static_cast<int>(seed % 3);  // 2, 3 or 4 cells across
  const double s = 512.0 / cells;
  const int points = seed % 2 ? 8 : 12;
  const double outer = s * rng.Range(0.44, 0.5), inner = outer * rng.Range(0.55, 0.68);
  const double rosette = inner * rng.Range(0.55, 0.75);
  const Polygon canvas = RectPolygon(0, 0, 512, 512);

  Drawing d;
  d.AddPolygon(canvas, color(0));
  Polygons stars;
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) stars.push_back(StarPolygon({x * s, y * s}, points, outer, inner, PI / points));
  Polygons small;
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x)
      small.push_back(StarPolygon({(x + 0.5) * s, (y + 0.5) * s}, 4, s * 0.2, s * 0.09, 0));
  const Polygons starArea = Union(stars), smallArea = Union(small);

  // The ground of each cell: its square less the stars.
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      const Polygons ground = Difference(Difference({RectPolygon(x * s, y * s, (x + 1) * s, (y + 1) * s)}, starArea),
                                         smallArea);
      // Cut along the cell's diagonals into four pieces.
      const Vec c{(x + 0.5) * s, (y + 0.5) * s};
      for (int q = 0; q < 4; ++q) {
        const Polygons piece = Intersect(ground, {Wedge(c, PI / 4 + q * PI / 2, PI / 4 + (q + 1) * PI / 2, s)});
        if (Area(piece) > 1) d.AddPolygons(piece, color(1 + (x + y) % 2));
      }
      const Polygon& st = small[static_cast<size_t>(y * cells + x)];
      for (int q = 0; q < 4; ++q) {
        const Polygons arm = Intersect({st}, {Wedge(c, -PI / 4 + q * PI / 2, PI / 4 + q * PI / 2, s)});
        if (Area(arm) > 1) d.AddPolygons(arm, color(3 + q % 2));
      }
    }
  // Each star: its points, then a ring of kites, then the rosette's own centre.
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      const Vec c{x * s, y * s};
      const Polygon& star = stars[static_cast<size_t>(y * (cells + 1) + x)];
      const Polygons ring = Difference({star}, {CirclePolygon(c, rosette, 96)});
      for (int i = 0; i < points; ++i) {
        const double a0 = PI / points + 2 * PI * (i - 0.5) / points;
        const Polygons tip = Intersect(Intersect(ring, {Wedge(c, a0, a0 + 2 * PI / points, outer * 2)}), {canvas});
        if (Area(tip) > 1) d.AddPolygons(tip, color(5 + i % 2));
      }
      const Polygon core = CirclePolygon(c, rosette, 96);
      const Polygons kites = Difference({core}, {CirclePolygon(c, rosette * 0.45, 64)});
      for (int i = 0; i < points; ++i) {
        const double a0 = 2 * PI * i / points;
        const Polygons kite = Intersect(Intersect(kites, {Wedge(c, a0, a0 + 2 * PI / points, outer * 2)}), {canvas});
        if (Area(kite) > 1) d.AddPolygons(kite, color(7 + i % 2));
      }
      const Polygons middle = Intersect({CirclePolygon(c, rosette * 0.45, 64)}, {canvas});
      if (Area(middle) > 1) d.AddPolygons(middle, color(9));
    }
  return d.Svg();
}

}  // namespace content
