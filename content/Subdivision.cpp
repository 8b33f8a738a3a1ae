#include "content/Subdivision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "content/Drawing.h"
#include "content/Geometry.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

using artwork::CLIP_SCALE;

// The smallest cell we cut: about 9 × 9 view-box units, still easy to tap when zoomed in.
constexpr double MIN_CELL_AREA = 80;
// A region is cut only when it holds at least this many cells.
constexpr double MIN_CELLS_TO_CUT = 3;
constexpr int MAX_CELLS_PER_REGION = 450;

Polygons ToPolygons(const ClipperLib::Paths& paths) {
  Polygons out;
  for (const auto& path : paths) {
    if (path.size() < 3) continue;
    Polygon p;
    for (const auto& q : path) p.push_back({q.X / CLIP_SCALE, q.Y / CLIP_SCALE});
    out.push_back(std::move(p));
  }
  return out;
}

ClipperLib::Paths Unite(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

std::string Hex(const platform::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}

struct Bounds {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};
Bounds BoundsOf(const Polygons& polygons) {
  Bounds b;
  for (const auto& p : polygons)
    for (Vec v : p) {
      b.x0 = std::min(b.x0, v.x), b.y0 = std::min(b.y0, v.y);
      b.x1 = std::max(b.x1, v.x), b.y1 = std::max(b.y1, v.y);
    }
  return b;
}

// Tiles covering the bounds whose shared edges are the same points on both sides, so the
// pieces cut from one region meet without gaps.
Polygons VoronoiTiles(Rng& rng, const Bounds& b, double cellArea) {
  const double spacing = std::sqrt(cellArea) * 0.9;
  const double pad = spacing;
  const auto sites = ScatterPoints(rng, b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad, spacing, 100000);
  return VoronoiCells(sites, RectPolygon(b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad));
}

Polygons TriangleTiles(Rng& rng, const Bounds& b, double cellArea) {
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

// A grid bent along waves: strips across `dir` whose borders follow one sine, cut into
// lengths along it. Each edge is sampled at the same parameters from both sides.
Polygons BandTiles(Rng& rng, const Bounds& b, double cellArea, double angle) {
  const double width = std::sqrt(cellArea) * 0.75, length = cellArea / width;
  const Vec dir{std::cos(angle), std::sin(angle)}, normal{-dir.y, dir.x};
  const Vec center{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  const double reach = std::hypot(b.x1 - b.x0, b.y1 - b.y0) / 2 + 2 * width;
  const double amplitude = width * rng.Range(1.2, 2.6), frequency = 2 * PI / rng.Range(90, 200),
               phase = rng.Range(0, 2 * PI);
  auto map = [&](double u, double v) {
    return center + dir * v + normal * (u + amplitude * std::sin(v * frequency + phase));
  };
  constexpr int SAMPLES = 6;
  Polygons tiles;
  for (double u = -reach; u < reach; u += width)
    for (double v = -reach; v < reach; v += length) {
      Polygon tile;
      for (int i = 0; i < SAMPLES; ++i) tile.push_back(map(u, v + length * i / SAMPLES));
      for (int i = 0; i < SAMPLES; ++i) tile.push_back(map(u + width * i / SAMPLES, v + length));
      for (int i = SAMPLES; i > 0; --i) tile.push_back(map(u + width, v + length * i / SAMPLES));
      for (int i = SAMPLES; i > 0; --i) tile.push_back(map(u + width * i / SAMPLES, v));
      if (Area(tile) < 0) std::reverse(tile.begin(), tile.end());
      tiles.push_back(std::move(tile));
    }
  return tiles;
}

struct Piece {
  Polygons area;
  double size = 0;
  Vec center;
};

// Cuts one visible region into pieces of about `cellArea`.
std::vector<Piece> Cut(const Polygons& visible, double cellArea, const SubdivisionOptions& options, Rng& rng,
                       double angle) {
  const Bounds b = BoundsOf(visible);
  Polygons tiles;
  switch (options.style) {
    case SubdivisionStyle::Cells:
      tiles = VoronoiTiles(rng, b, cellArea);
      break;
    case SubdivisionStyle::Triangles:
      tiles = TriangleTiles(rng, b, cellArea);
      break;
    case SubdivisionStyle::Bands:
      tiles = BandTiles(rng, b, cellArea, angle);
      break;
  }
  std::vector<Piece> pieces;
  for (const Polygon& tile : tiles) {
    const Bounds t = BoundsOf({tile});
    if (t.x1 < b.x0 || t.x0 > b.x1 || t.y1 < b.y0 || t.y0 > b.y1) continue;
    Polygons part = Intersect({tile}, visible);
    const double size = Area(part);
    if (size < 0.5) continue;
    const Bounds pb = BoundsOf(part);
    pieces.push_back({std::move(part), size, {(pb.x0 + pb.x1) / 2, (pb.y0 + pb.y1) / 2}});
  }
  return pieces;
}

}  // namespace

std::string SubdivideDrawing(const std::string& sourceSvg, const std::string& id, const SubdivisionOptions& options) {
  artwork::CompileOptions compile;
  compile.id = id;
  compile.flattenGradients = true;
  compile.limitPalette = false;
  const artwork::CompileResult compiled = artwork::CompileArtwork(sourceSvg, compile);
  if (!compiled.Ok()) return "";
  const artwork::ReadArtwork art = artwork::ReadCompiledArtwork(compiled.svg, id);
  if (!art.Ok()) return "";

  // The visible part of every region, from the top down.
  std::vector<ClipperLib::Paths> visible(art.regions.size());
  ClipperLib::Paths above;
  for (size_t i = art.regions.size(); i-- > 0;) {
    platform::VectorShape shape = *art.regions[i].shape;
    artwork::BakeTransform(shape, art.regions[i].transform);
    const ClipperLib::Paths fill = artwork::FillArea(shape);
    visible[i] = above.empty() ? fill : artwork::Subtract(fill, {&above});
    above = Unite(above, fill);
  }
  double cuttable = 0;
  for (size_t i = 0; i < art.regions.size(); ++i)
    if (art.regions[i].colorId >= 0) cuttable += artwork::AreaOf(visible[i]);
  const double cellArea = std::max(MIN_CELL_AREA, cuttable / std::max(options.targetRegions, 1));

  Rng rng(options.seed);
  const double angle = rng.Range(0, PI);
  const Vec light = Polar({0, 0}, 1, rng.Range(PI * 1.1, PI * 1.4));  // from the upper left
  Drawing drawing(512);
  for (size_t i = 0; i < art.regions.size(); ++i) {
    const artwork::ReadRegion& region = art.regions[i];
    const Polygons area = ToPolygons(visible[i]);
    if (area.empty()) continue;
    const std::string color = Hex(region.color);
    const double size = Area(area);
    if (region.colorId < 0 || size < MIN_CELLS_TO_CUT * cellArea) {
      drawing.AddPolygons(area, color);
      continue;
    }
    const double regionCell = std::max(cellArea, size / MAX_CELLS_PER_REGION);
    std::vector<Piece> pieces = Cut(area, regionCell, options, rng, angle);
    if (pieces.size() < 2) {
      drawing.AddPolygons(area, color);
      continue;
    }
    // Three shades of the region's colour, lit from one side with some scatter.
    const Bounds b = BoundsOf(area);
    const Vec mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    const double extent = std::max({b.x1 - b.x0, b.y1 - b.y0, 1.0}) / 2;
    // Dark colours shade towards light, light ones towards dark, so that every shade stays
    // clearly apart from black line art and white paper.
    const double lightness = 0.3 * region.color.r + 0.59 * region.color.g + 0.11 * region.color.b;
    const std::array<std::string, 3> shades = lightness < 0.3
                                                  ? std::array{Shade(color, 0.45), Shade(color, 0.22), color}
                                              : lightness > 0.8
                                                  ? std::array{color, Shade(color, -0.14), Shade(color, -0.28)}
                                                  : std::array{Shade(color, 0.3), color, Shade(color, -0.25)};
    std::vector<int> shadeOf(pieces.size());
    size_t largest = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
      const double t = (pieces[p].center - mid).Dot(light) / extent + rng.Range(-0.45, 0.45);
      shadeOf[p] = t > 0.3 ? 0 : t < -0.3 ? 2 : 1;
      if (pieces[p].size > pieces[largest].size) largest = p;
    }
    // The region in the largest piece's shade lies beneath the pieces: it is that piece, and it
    // fills any hair-line the cuts leave between neighbours.
    drawing.AddPolygons(area, shades[shadeOf[largest]]);
    // Crumbs where a tile barely reaches into the region stay part of the region beneath.
    for (size_t p = 0; p < pieces.size(); ++p)
      if (p != largest && pieces[p].size >= 0.3 * regionCell) drawing.AddPolygons(pieces[p].area, shades[shadeOf[p]]);
  }
  if (compiled.ownLineLayer) {
    // The drawing's own line art stays as dark shapes over the pieces.
    ClipperLib::Paths lines;
    for (const auto& line : art.lines) {
      platform::VectorShape shape = *line;
      artwork::BakeTransform(shape, art.lineTransform);
      lines = Unite(lines, artwork::LineArea(shape));
    }
    const Polygons dark = ToPolygons(lines);
    if (!dark.empty()) drawing.AddPolygons(dark, "#000000");
  }
  return drawing.Svg();
}

}  // namespace content
