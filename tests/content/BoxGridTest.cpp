// The box grid finds what a walk over every box finds, in the same order: boxes of every size,
// boxes of nothing, and look-ups beyond all of them.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "artwork/BoxGrid.h"

namespace {

using artwork::Box;

TEST(BoxGrid, FindsWhatAWalkOverEveryBoxFinds) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<ClipperLib::cInt> at(-50000, 560000), size(0, 40000);
  auto randomBox = [&] {
    const ClipperLib::cInt x = at(rng), y = at(rng);
    return Box{x, y, x + size(rng), y + size(rng)};
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 600; ++i) boxes.push_back(randomBox());
  boxes.push_back({0, 0, 600000, 600000});            // one over everything
  boxes.push_back({});                                // a box of nothing
  boxes.push_back({250000, 250000, 250000, 250000});  // a point
  const artwork::BoxGrid grid(boxes);
  std::vector<Box> queries{{-900000, -900000, -800000, -800000}, {900000, 0, 950000, 10}, {}, {-10, -10, 5, 5}};
  for (int i = 0; i < 300; ++i) queries.push_back(randomBox());
  for (const Box& query : queries)
    for (size_t first : {size_t(0), size_t(300), boxes.size() - 1}) {
      std::vector<size_t> walked;
      for (size_t j = first; j < boxes.size(); ++j)
        if (boxes[j].Overlaps(query)) walked.push_back(j);
      EXPECT_EQ(grid.Overlapping(query, first), walked)
          << "query " << query.x0 << " " << query.y0 << " " << query.x1 << " " << query.y1 << " from " << first;
    }
}

}  // namespace
