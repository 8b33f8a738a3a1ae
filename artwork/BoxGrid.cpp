#include "artwork/BoxGrid.h"

#include <algorithm>

namespace artwork {
namespace {

// Cells along each side: a few boxes to a cell for a drawing of thousands of shapes.
constexpr size_t SIDE = 32;

}  // namespace

BoxGrid::BoxGrid(const std::vector<Box>& all) : boxes(all), cells(SIDE * SIDE) {
  bool any = false;
  for (const Box& b : boxes) {
    if (b.Empty()) continue;
    extent = any ? Box{std::min(extent.x0, b.x0), std::min(extent.y0, b.y0), std::max(extent.x1, b.x1),
                       std::max(extent.y1, b.y1)}
                 : b;
    any = true;
  }
  if (any) {
    cellWidth = std::max<ClipperLib::cInt>(1, (extent.x1 - extent.x0) / ClipperLib::cInt(SIDE) + 1);
    cellHeight = std::max<ClipperLib::cInt>(1, (extent.y1 - extent.y0) / ClipperLib::cInt(SIDE) + 1);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (b.Empty()) {
      inverted.push_back(i);
      continue;
    }
    for (size_t row = Row(b.y0); row <= Row(b.y1); ++row)
      for (size_t col = Column(b.x0); col <= Column(b.x1); ++col) cells[row * SIDE + col].push_back(i);
  }
}

size_t BoxGrid::Column(ClipperLib::cInt x) const {
  return size_t(std::clamp<ClipperLib::cInt>((x - extent.x0) / cellWidth, 0, ClipperLib::cInt(SIDE) - 1));
}

size_t BoxGrid::Row(ClipperLib::cInt y) const {
  return size_t(std::clamp<ClipperLib::cInt>((y - extent.y0) / cellHeight, 0, ClipperLib::cInt(SIDE) - 1));
}

std::vector<size_t> BoxGrid::Overlapping(const Box& box, size_t first) const {
  std::vector<size_t> found;
  // An inverted box can still pass Overlaps with boxes round it; those few are walked.
  if (box.Empty()) {
    for (size_t i = first; i < boxes.size(); ++i)
      if (boxes[i].Overlaps(box)) found.push_back(i);
    return found;
  }
  for (size_t i : inverted)
    if (i >= first && boxes[i].Overlaps(box)) found.push_back(i);
  // What overlaps the box lies in the cells its part inside the extent covers; clamping to the
  // grid keeps those.
  for (size_t row = Row(box.y0); row <= Row(box.y1); ++row)
    for (size_t col = Column(box.x0); col <= Column(box.x1); ++col)
      for (size_t i : cells[row * SIDE + col])
        if (i >= first && boxes[i].Overlaps(box)) found.push_back(i);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace artwork
