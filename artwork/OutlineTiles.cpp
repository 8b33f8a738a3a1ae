#include "artwork/OutlineTiles.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <utility>

#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "platform/core/ParallelFor.h"

namespace artwork {
namespace {

using ClipperLib::cInt;

// The borders are measured tile by tile over the canvas inside its half-unit frame: a tile's
// sweep then meets only the edges near it, and tiles run on worker threads.
constexpr size_t TILES_PER_SIDE = 8, TILE_COUNT = TILES_PER_SIDE * TILES_PER_SIDE;
// Border segments one worker takes at the least.
constexpr size_t SEGMENTS_PER_WORKER = 2048;
// Line art this far (Clipper units) round a tile is kept when the tile's outline is built: more
// than the widest a mitred corner of the outline reaches (twice the tolerance), and the rounding
// of the cut.
const cInt COVER_MARGIN = static_cast<cInt>(4 * OUTLINE_TOLERANCE * CLIP_SCALE);

// A tile in Clipper units. Inner seams lie half a unit off the integer grid, so no vertex lies
// on one and every piece of border is measured in exactly one tile.
struct TileBounds {
  double x0, y0, x1, y1;
};

double FrameLow() { return 0.5 * CLIP_SCALE; }
double FrameHigh() { return (VIEW_BOX_SIZE - 0.5) * CLIP_SCALE; }
double TileStep() { return (FrameHigh() - FrameLow()) / TILES_PER_SIDE; }

double Seam(size_t k) {
  if (k == 0) return FrameLow();
  if (k == TILES_PER_SIDE) return FrameHigh();
  return std::floor(FrameLow() + double(k) * TileStep()) + 0.5;
}

TileBounds BoundsOfTile(size_t t) {
  const size_t col = t % TILES_PER_SIDE, row = t / TILES_PER_SIDE;
  return {Seam(col), Seam(row), Seam(col + 1), Seam(row + 1)};
}

Box Grown(const TileBounds& b, cInt by) {
  return {cInt(std::floor(b.x0)) - by, cInt(std::floor(b.y0)) - by, cInt(std::ceil(b.x1)) + by,
          cInt(std::ceil(b.y1)) + by};
}

// The tile column (or row) holding the coordinate, clamped to the grid.
size_t TileOf(double v) {
  size_t k = 0;
  while (k + 1 < TILES_PER_SIDE && v > Seam(k + 1)) ++k;
  return k;
}

// Length (Clipper units) of the segment a-b inside the bounds, found in floating point so that
// the pieces of a segment in neighbouring tiles add up to the whole.
double LengthInside(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const TileBounds& bounds) {
  const double dx = double(b.X - a.X), dy = double(b.Y - a.Y);
  double t0 = 0, t1 = 1;
  // Keeps the part where p * t <= q.
  const auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 < t1;
  };
  if (!keep(-dx, double(a.X) - bounds.x0) || !keep(dx, bounds.x1 - double(a.X)) ||
      !keep(-dy, double(a.Y) - bounds.y0) || !keep(dy, bounds.y1 - double(a.Y)))
    return 0;
  return (t1 - t0) * std::hypot(dx, dy);
}

double LengthInside(const ClipperLib::Paths& lines, const TileBounds& bounds) {
  double sum = 0;
  for (const auto& line : lines)
    for (size_t i = 1; i < line.size(); ++i) sum += LengthInside(line[i - 1], line[i], bounds);
  return sum / CLIP_SCALE;
}

ClipperLib::Path BoxPath(const Box& b) { return {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}; }

// The area OUTLINE_TOLERANCE round the union. Clipper's offset turns every ring round when the
// ring holding the lowest vertex runs the wrong way; the cut along a tile's margin puts many
// vertices on one lowest line, where a hole touching the outer ring may win the tie. A small
// square below everything the reach holds wins it instead, and its own outline stays far from
// any border.
ClipperLib::Paths OutlineArea(ClipperLib::Paths area) {
  const cInt below = static_cast<cInt>(2 * (REACH_MAX - REACH_MIN) * CLIP_SCALE);
  area.push_back(BoxPath({0, below, static_cast<cInt>(CLIP_SCALE), below + static_cast<cInt>(CLIP_SCALE)}));
  return OffsetArea(area, OUTLINE_TOLERANCE);
}

// A segment of a region border: from point `index` of the ring to the next, the last closing it.
struct SegmentRef {
  const ClipperLib::Path* ring;
  size_t index;
};

// The border segments that reach each tile, in ring order.
struct BorderTiles {
  std::vector<std::vector<SegmentRef>> segments = std::vector<std::vector<SegmentRef>>(TILE_COUNT);
  size_t count = 0;
};

BorderTiles TiledBorders(const std::vector<const ClipperLib::Paths*>& regions) {
  BorderTiles tiles;
  for (const ClipperLib::Paths* region : regions)
    for (const auto& ring : *region) {
      if (ring.size() < 2) continue;
      for (size_t i = 0; i < ring.size(); ++i) {
        const ClipperLib::IntPoint& a = ring[i];
        const ClipperLib::IntPoint& b = ring[(i + 1) % ring.size()];
        const double lx = double(std::min(a.X, b.X)), hx = double(std::max(a.X, b.X));
        const double ly = double(std::min(a.Y, b.Y)), hy = double(std::max(a.Y, b.Y));
        if (hx < FrameLow() || lx > FrameHigh() || hy < FrameLow() || ly > FrameHigh()) continue;
        ++tiles.count;
        for (size_t row = TileOf(ly); row <= TileOf(hy); ++row)
          for (size_t col = TileOf(lx); col <= TileOf(hx); ++col)
            tiles.segments[row * TILES_PER_SIDE + col].push_back({&ring, i});
      }
    }
  return tiles;
}

// The open polylines a tile clips: each run of its segments with more segments of the ring at
// either end, up to one that is not horizontal. Those lie outside the tile and add nothing to its
// lengths, but Clipper joins the pieces of an open polyline wrongly when it starts or ends on a
// horizontal segment (and loses one that is all horizontal). A run that would go all round is the
// whole ring, closed at its first point.
ClipperLib::Paths RunsOf(const std::vector<SegmentRef>& segments) {
  ClipperLib::Paths runs;
  for (size_t k = 0; k < segments.size();) {
    const ClipperLib::Path& ring = *segments[k].ring;
    const long n = long(ring.size());
    const auto point = [&](long i) { return ring[size_t((i % n + n) % n)]; };
    const auto horizontal = [&](long i) { return point(i).Y == point(i + 1).Y; };
    // Spans [first, last] of segments, going round the ring: `first` may be below 0 and `last`
    // past n - 1.
    std::vector<std::pair<long, long>> spans;
    size_t end = k;
    for (; end < segments.size() && segments[end].ring == &ring; ++end) {
      long first = long(segments[end].index), last = first;
      while (last - first < n && horizontal(first)) --first;
      while (last - first < n && horizontal(last)) ++last;
      if (!spans.empty() && first <= spans.back().second + 1) spans.back().second = std::max(spans.back().second, last);
      else spans.emplace_back(first, last);
    }
    if (spans.size() > 1 && spans.back().second + 1 >= spans.front().first + n) {
      spans.front().first = spans.back().first - n;
      spans.pop_back();
    }
    if (std::any_of(spans.begin(), spans.end(), [&](const auto& span) { return span.second - span.first + 1 >= n; })) {
      runs.push_back(ring);
      runs.back().push_back(ring.front());
    } else {
      for (const auto& [first, last] : spans) {
        ClipperLib::Path& run = runs.emplace_back();
        for (long i = first; i <= last + 1; ++i) run.push_back(point(i));
      }
    }
    k = end;
  }
  return runs;
}

// Length of the tile's border runs farther than the tolerance from the line art.
double BareLength(const ClipperLib::Paths& lines, const TileBounds& bounds, double total,
                  const std::vector<const ClipperLib::Paths*>& lineArt, const std::vector<Box>& coverBoxes) {
  // The line art near the tile, cut to a margin round it: its outline inside the tile is
  // the outline of the whole. Each shape is first cut roughly to a wider box, then all of
  // them in one pass to the margin, so that no two cut edges lie on one another (Clipper
  // can then take an outer ring for a hole).
  const Box near = Grown(bounds, COVER_MARGIN), rough = Grown(bounds, 2 * COVER_MARGIN);
  ClipperLib::Clipper clipper;
  bool any = false;
  for (size_t j = 0; j < lineArt.size(); ++j)
    if (coverBoxes[j].Overlaps(near)) {
      const ClipperLib::Paths cut = CropToBox(*lineArt[j], rough);
      clipper.AddPaths(cut, ClipperLib::ptSubject, true);
      any = any || !cut.empty();
    }
  if (!any) return total;
  clipper.AddPath(BoxPath(near), ClipperLib::ptClip, true);
  ClipperLib::Paths nearArt;
  clipper.Execute(ClipperLib::ctIntersection, nearArt, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return LengthInside(ClipOpenLines(lines, OutlineArea(std::move(nearArt)), ClipperLib::ctDifference), bounds);
}

}  // namespace

double TiledOutlineCoverage(const std::vector<const ClipperLib::Paths*>& regions,
                            const std::vector<const ClipperLib::Paths*>& lineArt, double floor) {
  const BorderTiles tiles = TiledBorders(regions);
  const size_t workers = platform::WorkersFor(tiles.count, SEGMENTS_PER_WORKER);
  std::vector<ClipperLib::Paths> lines(TILE_COUNT);
  std::vector<double> total(TILE_COUNT, 0), bare(TILE_COUNT, 0);
  platform::ParallelFor(TILE_COUNT, workers, [&](size_t t) {
    if (tiles.segments[t].empty()) return;
    lines[t] = RunsOf(tiles.segments[t]);
    total[t] = LengthInside(lines[t], BoundsOfTile(t));
  });
  double allTotal = 0;
  for (size_t t = 0; t < TILE_COUNT; ++t) allTotal += total[t];
  if (allTotal <= 0) return 1;
  // Bare lengths only add up, so once those measured exceed what the floor allows the figure is
  // below it, whatever the other tiles hold. The slack covers the order of the sums.
  const double bareAllowed = (1 - floor) * allTotal * (1 + 1e-9);
  std::mutex measured;
  double bareSoFar = 0;
  std::atomic<bool> below{false};
  std::vector<Box> coverBoxes;
  coverBoxes.reserve(lineArt.size());
  for (const ClipperLib::Paths* cover : lineArt) coverBoxes.push_back(BoundsOf(*cover));
  // The tiles with the most border first: a drawing that fails then stops soonest.
  std::array<size_t, TILE_COUNT> order;
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return total[a] > total[b]; });
  platform::ParallelFor(TILE_COUNT, workers, [&](size_t k) {
    const size_t t = order[k];
    if (lines[t].empty() || below) return;
    bare[t] = BareLength(lines[t], BoundsOfTile(t), total[t], lineArt, coverBoxes);
    if (floor <= 0) return;
    const std::lock_guard lock(measured);
    bareSoFar += bare[t];
    if (bareSoFar > bareAllowed) below = true;
  });
  if (below) return std::clamp(1 - bareSoFar / allTotal, 0.0, floor);
  // Summed in tile order, so the figure does not depend on the threads.
  double allBare = 0;
  for (size_t t = 0; t < TILE_COUNT; ++t) allBare += bare[t];
  return std::clamp(1 - allBare / allTotal, 0.0, 1.0);
}

}  // namespace artwork
