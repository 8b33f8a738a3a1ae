#pragma once
// Plane geometry for the generators: points, polygons, Clipper boolean operations and
// Voronoi cells, in view-box units.
#include <cmath>
#include <vector>

namespace content {

struct Vec {
  double x = 0, y = 0;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double s) const { return {x * s, y * s}; }
  double Dot(Vec o) const { return x * o.x + y * o.y; }
  double Length() const { return std::hypot(x, y); }
};

/// Point at `radius` and `angle` (radians, clockwise on screen since y points down) from `center`.
inline Vec Polar(Vec center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

using Polygon = std::vector<Vec>;
using Polygons = std::vector<Polygon>;

constexpr double PI = 3.14159265358979323846;

double Area(const Polygon& polygon);    ///< signed
double Area(const Polygons& polygons);  ///< sum of signed areas (holes subtract)
Vec Centroid(const Polygon& polygon);

Polygons Intersect(const Polygons& subject, const Polygons& clip);
Polygons Difference(const Polygons& subject, const Polygons& clip);
Polygons Union(const Polygons& subject);

/// The band of `halfWidth` on each side of an open path, with square-cut ends.
Polygons OffsetPath(const Polygon& path, double halfWidth);
/// The connected pieces of an area: each outer ring with the holes inside it.
std::vector<Polygons> Pieces(const Polygons& area);

Polygon RectPolygon(double x0, double y0, double x1, double y1);
/// A circle or an arc band as a polygon with `steps` points.
Polygon CirclePolygon(Vec center, double radius, int steps = 96);

/// The Voronoi cell of every site inside `frame` (a convex polygon), in site order.
Polygons VoronoiCells(const std::vector<Vec>& sites, const Polygon& frame);

/// Sites at least `minDistance` apart inside the rectangle, by dart throwing with a fixed
/// number of tries (deterministic for a seed).
class Rng;
std::vector<Vec> ScatterPoints(Rng& rng, double x0, double y0, double x1, double y1, double minDistance, int maxPoints);

}  // namespace content
