// The outline measure over tiles against figures worked out by hand, on axis-aligned scenes whose
// borders run along tile seams' crossings, lie alone on a horizontal line, or sit inside line art
// that holds whole tiles in its body or its hole.
#include <gtest/gtest.h>

#include <vector>

#include "artwork/ArtworkCoverage.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/OutlineTiles.h"

namespace {

// A rectangle in view-box units as a Clipper ring; `hole` runs it the other way.
ClipperLib::Path Rect(double x0, double y0, double x1, double y1, bool hole = false) {
  const auto c = [](double v) { return ClipperLib::cInt(v * artwork::CLIP_SCALE); };
  ClipperLib::Path ring{{c(x0), c(y0)}, {c(x1), c(y0)}, {c(x1), c(y1)}, {c(x0), c(y1)}};
  if (hole) ClipperLib::ReversePath(ring);
  return ring;
}

TEST(OutlineCoverage, TilesMeasureWhatTheWholeDrawingHolds) {
  const ClipperLib::Paths box{Rect(100, 100, 400, 300)};  // 1,000 units of border
  const ClipperLib::Paths left{Rect(0, 0, 256, 512)}, right{Rect(256, 0, 512, 512)};
  const struct {
    const char* what;
    std::vector<ClipperLib::Paths> regions, lines;
    double expected;
  } cases[] = {
      // The band's outline reaches 1.5 units down the sides as well.
      {"a band along the top edge only", {box}, {{Rect(50, 99, 450, 101)}}, 0.303},
      {"a frame whose hole edge lies 0.4 units outside the border (whole tiles in its body and its hole)",
       {box},
       {{Rect(20, 20, 490, 490), Rect(99.6, 99.6, 400.4, 300.4, true)}},
       1},
      // The bottom border is bare but for 0.1 units at each end, near the sides' line art.
      {"the same frame with the bottom edge 10 units away: a lone horizontal border bare",
       {box},
       {{Rect(20, 20, 490, 490), Rect(99.6, 99.6, 400.4, 310, true)}},
       0.7002},
      {"a frame one unit off every edge", {box}, {{Rect(20, 20, 490, 490), Rect(99, 99, 401, 301, true)}}, 0},
      {"no line art", {box}, {}, 0},
      // Borders along the canvas edge do not count; the shared edge runs through eight tiles.
      {"two halves, line art down the first 200 units of their seam",
       {left, right},
       {{Rect(255, 0, 257, 200)}},
       400.0 / 1022},
      {"two overlapping bands each covering half", {box}, {{Rect(50, 99, 300, 101)}, {Rect(250, 99, 450, 101)}}, 0.303},
      // In the tiles along the band both rings of its frame, and both of the outer frame, are cut
      // by the same tile margins. The left border lies in the band, and 11.2 units of the top and
      // the bottom borders with it.
      {"a border along the right side of a wide frame, inside another frame",
       {{Rect(160, 50, 400, 450)}},
       {{Rect(10, 10, 170.7, 500), Rect(20, 20, 154.86, 490, true)},
        {Rect(5, 5, 507, 507), Rect(8, 8, 504, 504, true)}},
       422.4 / 1280},
      {"only the canvas edge as border", {{Rect(0, 0, 512, 512)}}, {}, 1},
      // A bare square inside the frame's hole: just above, and far below, where the tiles may stop.
      {"an outlined box and a bare square just above the tiles' floor",
       {box, {Rect(200, 150, 213.435, 163.435)}},
       {{Rect(20, 20, 490, 490), Rect(99.6, 99.6, 400.4, 300.4, true)}},
       1000 / 1053.74},
      {"an outlined box and a bare square far below the limit",
       {box, {Rect(200, 150, 250, 200)}},
       {{Rect(20, 20, 490, 490), Rect(99.6, 99.6, 400.4, 300.4, true)}},
       1000.0 / 1200},
  };
  // Where the figure is sure to fall below this floor the tiles may stop; above it they may not.
  const double floor = artwork::MIN_OUTLINE_COVERAGE - 0.002;
  for (const auto& c : cases) {
    std::vector<const ClipperLib::Paths*> regions, lines;
    for (const auto& r : c.regions) regions.push_back(&r);
    for (const auto& l : c.lines) lines.push_back(&l);
    EXPECT_NEAR(artwork::TiledOutlineCoverage(regions, lines), c.expected, 1e-6) << c.what;
    const double stopped = artwork::TiledOutlineCoverage(regions, lines, floor);
    if (c.expected >= floor) EXPECT_NEAR(stopped, c.expected, 1e-6) << c.what;
    else EXPECT_LT(stopped, floor) << c.what;
    EXPECT_NEAR(artwork::OutlineCoverage(regions, lines), c.expected, 1e-6) << c.what;
    EXPECT_EQ(artwork::OutlinesWell(regions, lines), c.expected >= artwork::MIN_OUTLINE_COVERAGE) << c.what;
  }
}

}  // namespace
