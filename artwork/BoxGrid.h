#pragma once
// Finding which of many boxes meet a box without testing every one: a grid of cells over
// their extent, each listing the boxes that reach it.
#include <cstddef>
#include <vector>

#include "artwork/ArtworkGeometry.h"

namespace artwork {

class BoxGrid {
 public:
  explicit BoxGrid(const std::vector<Box>& boxes);

  /// Indices of the boxes from `first` on that Box::Overlaps `box`, ascending: the ones a walk
  /// over all of them would find, in its order.
  std::vector<size_t> Overlapping(const Box& box, size_t first = 0) const;

 private:
  size_t Column(ClipperLib::cInt x) const;
  size_t Row(ClipperLib::cInt y) const;

  const std::vector<Box>& boxes;
  Box extent;
  ClipperLib::cInt cellWidth = 1, cellHeight = 1;
  std::vector<std::vector<size_t>> cells;
  std::vector<size_t> inverted;  ///< boxes of nothing, tested on every look-up as the walk would
};

}  // namespace artwork
