#include "content/SubdivisionTiles.h"

#include <algorithm>

namespace content {
namespace {

Polygons VoronoiTiles(Rng& rng, const TileBounds& b, double cellArea) {
  const double spacing = std::sqrt(cellArea) * 0.9;
  const double pad = spacing;
  // Dart throwing packs about 0.7 / spacing² sites per square unit; asking for more than
  // fit only spends its tries.
  const double w = b.x1 - b.x0 + 2 * pad, h = b.y1 - b.y0 + 2 * pad;
  const int fit = static_cast<int>(std::ceil(0.7 * w * h / (spacing * spacing))) + 4;
  const auto sites = ScatterPoints(rng, b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad, spacing, fit);
  return VoronoiCells(sites, RectPolygon(b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad));
}

Polygons TriangleTiles(Rng& rng, const TileBounds& b, double cellArea) {
  const double s = std::sqrt(2 * cellArea);
  const int cols = static_cast<int>(std::ceil((b.x1 - b.x0) / s)) + 2;
  const int rows = static_cast<int>(std::ceil((b.y1 - b.y0) / s)) + 2;
  std::vector<Vec> grid(static_cast<size_t>((cols + 1) * (rows + 1)));
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= cols; ++x) {
      const bool edge = x == 0 || y == 0 || x == cols || y == rows;
      const double jx = edge ? 0 : rng.Range(-0.32, 0.32) * s, jy = edge ? 0 : rng.Range(-0.32, 0.32) * s;
      grid[static_cast<size_t>(y * (cols + 1) + x)] = {b.x0 - s + x * s + jx, b.y0 - s + y * s + jy};
    }
  Polygons tiles;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      auto at = [&](int dx, int dy) { return grid[static_cast<size_t>((y + dy) * (cols + 1) + x + dx)]; };
      if ((x + y) % 2) {
        tiles.push_back({at(0, 0), at(1, 0), at(1, 1)});
        tiles.push_back({at(0, 0), at(1, 1), at(0, 1)});
      } else {
        tiles.push_back({at(0, 0), at(1, 0), at(0, 1)});
        tiles.push_back({at(1, 0), at(1, 1), at(0, 1)});
      }
    }
  return tiles;
}

// A grid bent along waves: strips across the direction whose borders follow one sine, cut
// into lengths along it. Each edge is sampled at the same parameters from both sides.
Polygons BandTiles(Rng& rng, const TileBounds& b, double cellArea, double angle) {
  const double width = std::sqrt(cellArea) * 0.75, length = cellArea / width;
  const Vec dir{std::cos(angle), std::sin(angle)}, normal{-dir.y, dir.x};
  const Vec center{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  const double reach = std::hypot(b.x1 - b.x0, b.y1 - b.y0) / 2 + 2 * width;
  const double amplitude = width * rng.Range(1.2, 2.6), frequency = 2 * PI / rng.Range(90, 200),
               phase = rng.Range(0, 2 * PI);
  auto map = [&](double u, double v) {
    return center + dir * v + normal * (u + amplitude * std::sin(v * frequency + phase));
  };
  // Edges across the bands are straight; those along them follow a gentle curve that a few
  // points draw well enough.
  constexpr int SAMPLES = 3;
  Polygons tiles;
  for (double u = -reach; u < reach; u += width)
    for (double v = -reach; v < reach; v += length) {
      Polygon tile;
      for (int i = 0; i < SAMPLES; ++i) tile.push_back(map(u, v + length * i / SAMPLES));
      tile.push_back(map(u, v + length));
      for (int i = SAMPLES; i > 0; --i) tile.push_back(map(u + width, v + length * i / SAMPLES));
      tile.push_back(map(u + width, v));
      if (Area(tile) < 0) std::reverse(tile.begin(), tile.end());
      tiles.push_back(std::move(tile));
    }
  return tiles;
}

}  // namespace

Polygons SubdivisionTiles(SubdivisionStyle style, Rng& rng, const TileBounds& bounds, double cellArea, double angle) {
  switch (style) {
    case SubdivisionStyle::Triangles:
      return TriangleTiles(rng, bounds, cellArea);
    case SubdivisionStyle::Bands:
      return BandTiles(rng, bounds, cellArea, angle);
    case SubdivisionStyle::Cells:
      break;
  }
  return VoronoiTiles(rng, bounds, cellArea);
}

}  // namespace content
