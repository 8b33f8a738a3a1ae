#include "content/Subdivision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "artwork/ColorDifference.h"
#include "content/Drawing.h"
#include "content/Palettes.h"
#include "content/SubdivisionTiles.h"

namespace content {
namespace {

using artwork::Box;
using artwork::CLIP_SCALE;
using ClipperLib::Paths;

// The smallest cell we cut: about 9 × 9 view-box units, still easy to tap when zoomed in.
constexpr double MIN_CELL_AREA = 80;
// A region is cut only when it holds at least this many cells.
constexpr double MIN_CELLS_TO_CUT = 3;
constexpr int MAX_CELLS_PER_REGION = 450;
// A piece that shows less than this share of a cell beside the line art is a crumb.
constexpr double CRUMB_SHARE = 0.35;
// Dark regions with no inner circle wider than this radius (view-box units) are outlines drawn
// as fills: they join the line art.
constexpr double THIN_RADIUS = 2.0;
// Line art is written in squares of this side, so that checking a piece meets only the line
// art around it; neighbouring squares overlap a little so no seam shows.
constexpr double LINE_SQUARE = 64, LINE_SQUARE_OVERLAP = 0.25;

// Vertices of the drawing's shapes this close (view-box units) to the line through their
// neighbours are dropped.
constexpr double SIMPLIFY = 0.12;

ClipperLib::cInt Clip(double v) { return static_cast<ClipperLib::cInt>(std::llround(v * CLIP_SCALE)); }

Paths ToPaths(const Polygon& polygon) {
  ClipperLib::Path path;
  for (Vec v : polygon) path.push_back({Clip(v.x), Clip(v.y)});
  return {path};
}

Polygons ToPolygons(const Paths& paths) {
  Polygons out;
  for (const auto& path : paths) {
    if (path.size() < 3) continue;
    Polygon p;
    for (const auto& q : path) p.push_back({q.X / CLIP_SCALE, q.Y / CLIP_SCALE});
    out.push_back(std::move(p));
  }
  return out;
}

Paths Boolean(ClipperLib::ClipType type, const Paths& a, const Paths& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  Paths out;
  clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

// The connected parts of a ∩ b, each an outer ring with its holes.
std::vector<Paths> PartsOfIntersection(const Paths& a, const Paths& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Paths> parts;
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
    if (node->IsHole() || node->Contour.size() < 3) continue;
    Paths part{node->Contour};
    for (const ClipperLib::PolyNode* hole : node->Childs) part.push_back(hole->Contour);
    parts.push_back(std::move(part));
  }
  return parts;
}

double Perimeter(const Paths& paths) {
  double sum = 0;
  for (const auto& ring : paths)
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      sum += std::hypot(double(ring[i].X - ring[j].X), double(ring[i].Y - ring[j].Y));
  return sum / CLIP_SCALE;
}

Box Grown(Box b, double by) {
  const ClipperLib::cInt d = Clip(by);
  return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d};
}

// The part of an area inside one square, with its bounds.
struct Square {
  Paths area;
  Box box;
};

// The line art cut into overlapping squares of the canvas.
std::vector<Square> LineSquares(const Paths& lines) {
  std::vector<Square> squares;
  if (lines.empty()) return squares;
  for (double y = 0; y < 512; y += LINE_SQUARE)
    for (double x = 0; x < 512; x += LINE_SQUARE) {
      const double o = LINE_SQUARE_OVERLAP;
      const Polygon square = RectPolygon(x - o, y - o, x + LINE_SQUARE + o, y + LINE_SQUARE + o);
      Paths part = Boolean(ClipperLib::ctIntersection, lines, ToPaths(square));
      if (artwork::AreaOf(part) > 0.01) squares.push_back({part, artwork::BoundsOf(part)});
    }
  return squares;
}

struct Piece {
  Paths area;
  Box box;
  double size = 0;
  double open = 0;  ///< the part the line art leaves, square units
  bool alive = true;
};

double OpenArea(const Paths& area, const Box& box, const std::vector<Square>& lines) {
  std::vector<const Paths*> covers;
  for (const Square& s : lines)
    if (s.box.Overlaps(box)) covers.push_back(&s.area);
  return covers.empty() ? artwork::AreaOf(area) : artwork::AreaOf(artwork::Subtract(area, covers));
}

// Each crumb, smallest first, joins the piece of its region it shares the longest border with,
// so no region is too small to tap and none reaches round its neighbours.
void JoinCrumbs(std::vector<Piece>& pieces, double crumb) {
  std::vector<size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].open < pieces[b].open; });
  for (size_t c : order) {
    Piece& small = pieces[c];
    if (!small.alive || small.open >= crumb) continue;
    const Box near = Grown(small.box, 0.5);
    const double perimeter = Perimeter(small.area);
    size_t best = c;
    double bestShared = 0.5;  // touching at a corner is no border
    Paths joined;
    for (size_t j = 0; j < pieces.size(); ++j) {
      if (j == c || !pieces[j].alive || !pieces[j].box.Overlaps(near)) continue;
      Paths both = Boolean(ClipperLib::ctUnion, small.area, pieces[j].area);
      const double shared = (perimeter + Perimeter(pieces[j].area) - Perimeter(both)) / 2;
      if (shared > bestShared) best = j, bestShared = shared, joined = std::move(both);
    }
    if (best == c) continue;
    // Only hair-line holes go: cleaning the rings would move the edges other neighbours share.
    std::erase_if(joined, [](const ClipperLib::Path& ring) { return std::abs(ClipperLib::Area(ring)) < 1e4; });
    Piece& target = pieces[best];
    target.area = std::move(joined);
    target.box = artwork::BoundsOf(target.area);
    target.size += small.size;
    target.open += small.open;
    small.alive = false;
  }
}

std::string Hex(const platform::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}

TileBounds BoundsIn(const Box& box) {
  return {box.x0 / CLIP_SCALE, box.y0 / CLIP_SCALE, box.x1 / CLIP_SCALE, box.y1 / CLIP_SCALE};
}

// Three shades of a colour: dark colours shade towards light, light ones towards dark, so that
// every shade stays clearly apart from black line art and white paper.
std::array<std::string, 3> ShadesOf(const platform::Color& c) {
  const std::string color = Hex(c);
  const double lightness = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  if (lightness < 0.3) return {Shade(color, 0.45), Shade(color, 0.22), color};
  if (lightness > 0.8) return {color, Shade(color, -0.14), Shade(color, -0.28)};
  return {Shade(color, 0.3), color, Shade(color, -0.25)};
}

struct Source {
  artwork::ReadArtwork art;
  std::vector<Paths> visible;  ///< of each region, under the later ones
  std::vector<bool> line;      ///< the region is dark line art drawn as a fill
  Paths lineArt;               ///< the drawing's outlines and line-art regions, united
};

// Compiles the drawing (outlines at the main width) and reads what each region shows.
bool ReadSource(const std::string& svg, const std::string& id, const SubdivisionOptions& options, Source& source) {
  artwork::CompileOptions compile;
  compile.id = id;
  compile.flattenGradients = true;
  compile.limitPalette = false;
  compile.lineWidth = options.mainLineWidth;
  const artwork::CompileResult compiled = artwork::CompileArtwork(svg, compile);
  if (!compiled.Ok()) return false;
  source.art = artwork::ReadCompiledArtwork(compiled.svg, id);
  const artwork::ReadArtwork& art = source.art;
  if (!art.Ok()) return false;
  source.visible.resize(art.regions.size());
  source.line.resize(art.regions.size());
  std::vector<Paths> fills;
  std::vector<Box> boxes;
  for (const artwork::ReadRegion& region : art.regions) {
    platform::VectorShape shape = *region.shape;
    artwork::BakeTransform(shape, region.transform);
    fills.push_back(artwork::FillArea(shape));
    // Curves flattened finer than anyone sees would only weigh down every piece along them.
    // Where the region lies under a later one the later one's edge is kept, so neighbours still
    // meet exactly; edges the drawing let meet side by side lie under its outlines.
    ClipperLib::CleanPolygons(fills.back(), SIMPLIFY * CLIP_SCALE);
    boxes.push_back(artwork::BoundsOf(fills.back()));
  }
  for (size_t i = 0; i < fills.size(); ++i) {
    std::vector<const Paths*> above;
    for (size_t j = i + 1; j < fills.size(); ++j)
      if (boxes[j].Overlaps(boxes[i])) above.push_back(&fills[j]);
    source.visible[i] = artwork::Subtract(fills[i], above);
  }
  ClipperLib::Clipper lines;
  for (const auto& line : art.lines) {
    platform::VectorShape shape = *line;
    artwork::BakeTransform(shape, art.lineTransform);
    lines.AddPaths(artwork::LineArea(shape), ClipperLib::ptSubject, true);
  }
  for (size_t i = 0; i < art.regions.size(); ++i) {
    const artwork::ReadRegion& region = art.regions[i];
    if (source.visible[i].empty() || !artwork::IsDarkLine(region.color)) continue;
    source.line[i] = region.colorId < 0 ||
                     artwork::PoleOfInaccessibility(source.visible[i], 0.5).distance < THIN_RADIUS;
    if (source.line[i]) lines.AddPaths(source.visible[i], ClipperLib::ptSubject, true);
  }
  lines.Execute(ClipperLib::ctUnion, source.lineArt, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  ClipperLib::CleanPolygons(source.lineArt, SIMPLIFY * CLIP_SCALE);
  return true;
}

// The region in squares of a few cells, so that each tile is cut from the little of the
// region around it rather than from all of it.
std::vector<Square> Blocks(const Paths& area, const Box& box, double side) {
  std::vector<Square> blocks;
  const TileBounds b = BoundsIn(box);
  for (double y = b.y0; y < b.y1; y += side)
    for (double x = b.x0; x < b.x1; x += side) {
      Paths part = Boolean(ClipperLib::ctIntersection, area, ToPaths(RectPolygon(x, y, x + side, y + side)));
      if (!part.empty()) blocks.push_back({part, artwork::BoundsOf(part)});
    }
  return blocks;
}

// The pieces a region is cut into: each tile's share of it, part by part, crumbs joined.
std::vector<Piece> Cut(const Paths& area, double cellArea, const SubdivisionOptions& options, Rng& rng, double angle,
                       const std::vector<Square>& lines) {
  const Box box = artwork::BoundsOf(area);
  const std::vector<Square> blocks = Blocks(area, box, 5 * std::sqrt(cellArea));
  std::vector<Piece> pieces;
  for (const Polygon& tile : SubdivisionTiles(options.style, rng, BoundsIn(box), cellArea, angle)) {
    const Paths tilePath = ToPaths(tile);
    const Box tileBox = artwork::BoundsOf(tilePath);
    Paths near;
    for (const Square& block : blocks)
      if (block.box.Overlaps(tileBox)) near.insert(near.end(), block.area.begin(), block.area.end());
    if (near.empty()) continue;
    for (Paths& part : PartsOfIntersection(tilePath, near)) {
      Piece piece;
      piece.size = artwork::AreaOf(part);
      if (piece.size < 1e-3) continue;
      piece.box = artwork::BoundsOf(part);
      piece.open = OpenArea(part, piece.box, lines);
      piece.area = std::move(part);
      pieces.push_back(std::move(piece));
    }
  }
  JoinCrumbs(pieces, CRUMB_SHARE * cellArea);
  std::erase_if(pieces, [](const Piece& p) { return !p.alive; });
  return pieces;
}

}  // namespace

std::string SubdivideDrawing(const std::string& sourceSvg, const std::string& id, const SubdivisionOptions& options) {
  Source source;
  if (!ReadSource(sourceSvg, id, options, source)) return "";
  const artwork::ReadArtwork& art = source.art;
  const std::vector<Square> lines = LineSquares(source.lineArt);

  double cuttable = 0;
  for (size_t i = 0; i < art.regions.size(); ++i)
    if (art.regions[i].colorId >= 0 && !source.line[i]) cuttable += artwork::AreaOf(source.visible[i]);
  const double cellArea = std::max(MIN_CELL_AREA, cuttable / std::max(options.targetRegions, 1));

  Rng rng(options.seed);
  const double angle = rng.Range(0, PI);
  const Vec light = Polar({0, 0}, 1, rng.Range(PI * 1.1, PI * 1.4));  // from the upper left
  Drawing drawing(512);
  for (size_t i = 0; i < art.regions.size(); ++i) {
    const artwork::ReadRegion& region = art.regions[i];
    const Paths& area = source.visible[i];
    if (area.empty() || source.line[i]) continue;
    const double size = artwork::AreaOf(area);
    std::vector<Piece> pieces;
    const double regionCell = std::max(cellArea, size / MAX_CELLS_PER_REGION);
    if (region.colorId >= 0 && size >= MIN_CELLS_TO_CUT * cellArea)
      pieces = Cut(area, regionCell, options, rng, angle, lines);
    if (pieces.size() < 2) {
      drawing.AddPolygons(ToPolygons(area), Hex(region.color));
      continue;
    }
    // Shades lit from one side with some scatter.
    const TileBounds b = BoundsIn(artwork::BoundsOf(area));
    const Vec mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    const double extent = std::max({b.x1 - b.x0, b.y1 - b.y0, 1.0}) / 2;
    const std::array<std::string, 3> shades = ShadesOf(region.color);
    for (const Piece& piece : pieces) {
      const TileBounds p = BoundsIn(piece.box);
      const Vec center{(p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2};
      const double t = (center - mid).Dot(light) / extent + rng.Range(-0.45, 0.45);
      drawing.AddPolygons(ToPolygons(piece.area), shades[t > 0.3 ? 0 : t < -0.3 ? 2 : 1]);
    }
  }
  for (const Square& square : lines) drawing.AddLinePolygons(ToPolygons(square.area), "#000000");
  return drawing.Svg();
}

}  // namespace content
