/*
 * Plane geometry on polygons whose last point joins the first without being repeated. Intersect,
 * Difference and Union go through one helper that converts to Clipper's integer coordinates, runs
 * the operation and converts back; OffsetPath and Pieces use the same conversion with their own
 * Clipper objects. Voronoi cells and scattered points are computed directly in doubles.
 */
#include "content/Geometry.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>

#include "content/Rng.h"

namespace content {
namespace {

// Results snap to thousandths of a unit: 1.2346 becomes 1235 and returns as 1.235.
constexpr double SCALE = 1000.0;  // Clipper integer units per view-box unit

ClipperLib::Paths ToClipper(const Polygons& polygons) {
  ClipperLib::Paths paths;
  paths.reserve(polygons.size());
  for (const Polygon& polygon : polygons) {
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (Vec p : polygon) path.push_back({std::llround(p.x * SCALE), std::llround(p.y * SCALE)});
    paths.push_back(std::move(path));
  }
  return paths;
}

Polygons FromClipper(const ClipperLib::Paths& paths) {
  Polygons polygons;
  for (const ClipperLib::Path& path : paths) {
    // Fewer than three points enclose nothing.
    if (path.size() < 3) continue;
    Polygon polygon;
    polygon.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) polygon.push_back({p.X / SCALE, p.Y / SCALE});
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

// Both inputs are filled by the nonzero rule, so a hole must wind against its outer ring or it is
// filled in.
Polygons Boolean(ClipperLib::ClipType type, const Polygons& subject, const Polygons& clip) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ToClipper(subject), ClipperLib::ptSubject, true);
  if (!clip.empty()) clipper.AddPaths(ToClipper(clip), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  // Drop crumbs of less than a hundredth of a square unit that rounding leaves on shared edges.
  ClipperLib::CleanPolygons(out, 2.0);
  Polygons result = FromClipper(out);
  // Tested ring by ring, and by absolute value because holes have negative area.
  std::erase_if(result, [](const Polygon& p) { return std::abs(Area(p)) < 0.01; });
  return result;
}

// The part of a convex polygon on the side of the bisector nearer to `site`.
Polygon ClipHalfPlane(const Polygon& polygon, Vec site, Vec other) {
  const Vec mid = (site + other) * 0.5;
  // Points from the site to the other one, so the side value is negative near the site. Equal
  // sites give a zero normal, and the polygon stays whole.
  const Vec normal = other - site;
  auto side = [&](Vec p) { return (p - mid).Dot(normal); };  // <= 0 keeps
  Polygon out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    double sa = side(a), sb = side(b);
    if (sa <= 0) out.push_back(a);
    // The edge crosses the bisector. With side values -1 and 3 the cut lies at -1 / -4 = 0.25 of
    // the way. The two values lie on different sides, so the divisor is not zero.
    if ((sa <= 0) != (sb <= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
  }
  return out;
}

}  // namespace

// Shoelace sum, signed by direction: the point order of RectPolygon gives a positive area, the
// reverse a negative one.
double Area(const Polygon& polygon) {
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum * 0.5;
}

// Holes wind the other way and so subtract themselves.
double Area(const Polygons& polygons) {
  double sum = 0;
  for (const Polygon& p : polygons) sum += Area(p);
  return sum;
}

Vec Centroid(const Polygon& polygon) {
  double a = 0, cx = 0, cy = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    double cross = p.x * q.y - q.x * p.y;
    a += cross;
    cx += (p.x + q.x) * cross;
    cy += (p.y + q.y) * cross;
  }
  // Without area the division below would fail, so the first point stands in.
  if (std::abs(a) < 1e-12) return polygon.empty() ? Vec{} : polygon[0];
  // The sum a is twice the area, so the usual divisor of six areas is 3 * a.
  return {cx / (3 * a), cy / (3 * a)};
}

Polygons Intersect(const Polygons& subject, const Polygons& clip) {
  return Boolean(ClipperLib::ctIntersection, subject, clip);
}
Polygons Difference(const Polygons& subject, const Polygons& clip) {
  return Boolean(ClipperLib::ctDifference, subject, clip);
}
Polygons Union(const Polygons& subject) { return Boolean(ClipperLib::ctUnion, subject, {}); }

Polygons OffsetPath(const Polygon& path, double halfWidth) {
  // Mitred joins: one point a side per point of a smooth path, where round ones would add several.
  ClipperLib::ClipperOffset offset(2.0);
  // The path counts as an open line with flat ends, not as a closed ring.
  offset.AddPaths(ToClipper({path}), ClipperLib::jtMiter, ClipperLib::etOpenButt);
  ClipperLib::Paths out;
  // The width must be in Clipper's units too: 1.5 becomes 1500.
  offset.Execute(out, halfWidth * SCALE);
  return FromClipper(out);
}

// Splits an area into connected pieces, each an outer ring followed by its holes. The tree nests
// holes under their outer ring and islands under the hole around them; GetNext() visits the
// islands as well, so they become pieces of their own.
std::vector<Polygons> Pieces(const Polygons& area) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ToClipper(area), ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Polygons> pieces;
  for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
    if (node->IsHole()) continue;
    ClipperLib::Paths rings = {node->Contour};
    for (const ClipperLib::PolyNode* hole : node->Childs) rings.push_back(hole->Contour);
    Polygons piece = FromClipper(rings);
    if (!piece.empty() && std::abs(Area(piece)) >= 0.01) pieces.push_back(std::move(piece));
  }
  return pieces;
}

Polygon RectPolygon(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Polygon CirclePolygon(Vec center, double radius, int steps) {
  Polygon polygon;
  for (int i = 0; i < steps; ++i) polygon.push_back(Polar(center, radius, 2 * PI * i / steps));
  return polygon;
}

// Each cell starts as the whole frame, which must be convex, and is cut by the bisectors to the
// other sites, nearest first. The result keeps the order of the sites. A cell that vanishes is
// still stored, so callers must check for fewer than three points.
Polygons VoronoiCells(const std::vector<Vec>& sites, const Polygon& frame) {
  Polygons cells;
  cells.reserve(sites.size());
  std::vector<std::pair<double, size_t>> order(sites.size());
  for (size_t i = 0; i < sites.size(); ++i) {
    for (size_t j = 0; j < sites.size(); ++j) order[j] = {(sites[j] - sites[i]).Length(), j};
    std::sort(order.begin(), order.end());
    Polygon cell = frame;
    for (const auto& [distance, j] : order) {
      if (j == i) continue;
      double reach = 0;
      for (Vec p : cell) reach = std::max(reach, (p - sites[i]).Length());
      // A bisector lies at half the distance. If the cell reaches 30 from its site, a site 70 away
      // cuts at 35 and misses; the rest are farther still.
      if (distance > 2 * reach) break;  // no farther site can cut the cell
      cell = ClipHalfPlane(cell, sites[i], sites[j]);
      if (cell.size() < 3) break;
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::vector<Vec> ScatterPoints(Rng& rng, double x0, double y0, double x1, double y1, double minDistance,
                               int maxPoints) {
  std::vector<Vec> points;
  // The diagonal of a grid cell equals the minimum distance, so one index per cell is enough, and
  // looking two cells each way finds every point that is too close.
  const double cell = minDistance / std::sqrt(2.0);
  const int cols = static_cast<int>(std::ceil((x1 - x0) / cell)) + 1;
  const int rows = static_cast<int>(std::ceil((y1 - y0) / cell)) + 1;
  std::vector<int> grid(static_cast<size_t>(cols * rows), -1);
  // Bounds the work once the area is full, so fewer than maxPoints may come back.
  const int tries = maxPoints * 30;
  for (int t = 0; t < tries && static_cast<int>(points.size()) < maxPoints; ++t) {
    Vec p{rng.Range(x0, x1), rng.Range(y0, y1)};
    int cx = static_cast<int>((p.x - x0) / cell), cy = static_cast<int>((p.y - y0) / cell);
    bool ok = true;
    for (int gy = std::max(0, cy - 2); ok && gy <= std::min(rows - 1, cy + 2); ++gy)
      for (int gx = std::max(0, cx - 2); ok && gx <= std::min(cols - 1, cx + 2); ++gx) {
        int k = grid[static_cast<size_t>(gy * cols + gx)];
        if (k >= 0 && (points[static_cast<size_t>(k)] - p).Length() < minDistance) ok = false;
      }
    if (!ok) continue;
    // Stored before the push, when the size is still the new point's index.
    grid[static_cast<size_t>(cy * cols + cx)] = static_cast<int>(points.size());
    points.push_back(p);
  }
  return points;
}

}  // namespace content
