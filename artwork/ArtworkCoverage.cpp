#include "artwork/ArtworkCoverage.h"

#include <algorithm>
#include <cmath>

#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/OutlineTiles.h"

namespace artwork {
namespace {

using ClipperLib::cInt;

// Holes narrower than this (the radius of the largest circle inside) are gaps between shapes
// meant to touch.
constexpr double GAP_RADIUS = 1.5;

ClipperLib::Path Square(double x0, double y0, double x1, double y1) {
  const auto s = [](double v) { return static_cast<cInt>(std::llround(v * CLIP_SCALE)); };
  return {{s(x0), s(y0)}, {s(x1), s(y0)}, {s(x1), s(y1)}, {s(x0), s(y1)}};
}

// The area without its parts thinner than twice `radius`.
ClipperLib::Paths Opening(const ClipperLib::Paths& area, double radius) {
  return OffsetArea(OffsetArea(area, -radius), radius);
}

double Length(const ClipperLib::Paths& lines) {
  double sum = 0;
  for (const auto& line : lines)
    for (size_t i = 1; i < line.size(); ++i)
      sum += std::hypot(double(line[i].X - line[i - 1].X), double(line[i].Y - line[i - 1].Y));
  return sum / CLIP_SCALE;
}

// The tiled outline measure and the one over the whole drawing may differ by this much (it is ten
// times the most seen over the library and its candidates); nearer the limit, and for a figure
// reported below it, the whole drawing is measured at once.
constexpr double TILED_OUTLINE_SLACK = 0.002;

// Fraction of the borders within the tolerance of the line art, measured over the whole drawing.
double WholeOutlineCoverage(const std::vector<const ClipperLib::Paths*>& regions,
                            const std::vector<const ClipperLib::Paths*>& lineArt) {
  ClipperLib::Paths borders;
  for (const ClipperLib::Paths* region : regions)
    for (const auto& ring : *region) {
      if (ring.size() < 2) continue;
      borders.push_back(ring);
      borders.back().push_back(ring.front());
    }
  // The canvas edge frames the picture; it needs no outline.
  borders = ClipOpenLines(borders, {Square(0.5, 0.5, VIEW_BOX_SIZE - 0.5, VIEW_BOX_SIZE - 0.5)},
                          ClipperLib::ctIntersection);
  const double total = Length(borders);
  if (total <= 0) return 1;
  const double bare = Length(
      ClipOpenLines(borders, OffsetArea(UnionOf(lineArt), OUTLINE_TOLERANCE), ClipperLib::ctDifference));
  return std::clamp(1 - bare / total, 0.0, 1.0);
}

}  // namespace

ClipperLib::Paths UnionOf(const std::vector<const ClipperLib::Paths*>& areas) {
  ClipperLib::Clipper clipper;
  for (const ClipperLib::Paths* area : areas) clipper.AddPaths(*area, ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

double UncoveredCanvas(const ClipperLib::Paths& regionUnion, const ClipperLib::Paths& lineArt) {
  const ClipperLib::Paths canvas{Square(0, 0, VIEW_BOX_SIZE, VIEW_BOX_SIZE)};
  ClipperLib::Clipper clipper;
  clipper.AddPaths(canvas, ClipperLib::ptSubject, true);
  clipper.AddPaths(regionUnion, ClipperLib::ptClip, true);
  ClipperLib::Paths inside;
  clipper.Execute(ClipperLib::ctIntersection, inside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  const Box box = BoundsOf(inside);
  const cInt edge = static_cast<cInt>(CLIP_SCALE);  // within a unit of the canvas edge
  const bool fullBleed = !box.Empty() && box.x0 <= edge && box.y0 <= edge &&
                         box.x1 >= static_cast<cInt>(VIEW_BOX_SIZE * CLIP_SCALE) - edge &&
                         box.y1 >= static_cast<cInt>(VIEW_BOX_SIZE * CLIP_SCALE) - edge;
  ClipperLib::Paths gaps;
  if (fullBleed) {
    gaps = Subtract(canvas, {&inside});
  } else {
    // The holes of the union, each a ring of its own.
    ClipperLib::Paths holes;
    for (auto& ring : inside)
      if (!ClipperLib::Orientation(ring)) {
        holes.push_back(ring);
        ClipperLib::ReversePath(holes.back());
      }
    for (const auto& hole : holes) {
      ClipperLib::Paths piece = Subtract({hole}, {&inside});
      if (PoleOfInaccessibility(piece, 0.2).distance < GAP_RADIUS) gaps.insert(gaps.end(), piece.begin(), piece.end());
    }
  }
  return AreaOf(Opening(Subtract(gaps, {&lineArt}), 0.05));
}

double OutlineCoverage(const std::vector<const ClipperLib::Paths*>& regions,
                       const std::vector<const ClipperLib::Paths*>& lineArt) {
  const double tiled = TiledOutlineCoverage(regions, lineArt);
  return tiled >= MIN_OUTLINE_COVERAGE + TILED_OUTLINE_SLACK ? tiled : WholeOutlineCoverage(regions, lineArt);
}

bool OutlinesWell(const std::vector<const ClipperLib::Paths*>& regions,
                  const std::vector<const ClipperLib::Paths*>& lineArt) {
  // Far below the limit it is the tiles' figure that decides, and it need not be finished.
  const double tiled = TiledOutlineCoverage(regions, lineArt, MIN_OUTLINE_COVERAGE - TILED_OUTLINE_SLACK);
  if (std::abs(tiled - MIN_OUTLINE_COVERAGE) >= TILED_OUTLINE_SLACK) return tiled >= MIN_OUTLINE_COVERAGE;
  return WholeOutlineCoverage(regions, lineArt) >= MIN_OUTLINE_COVERAGE;
}

}  // namespace artwork
