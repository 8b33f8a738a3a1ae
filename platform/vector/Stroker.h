#pragma once
// Internal: stroke outlines with Clipper's polygon offsetting.
#include <vector>

#include "platform/vector/VectorScene.h"

namespace platform {

struct Polyline {
  std::vector<Vec2> points;
  bool closed = false;
};

/// The outline polygons of a stroke around the polylines (fill them non-zero). `tolerance`
/// is the largest allowed deviation of round caps and joins. Empty for degenerate input.
std::vector<std::vector<Vec2>> StrokeOutline(const std::vector<Polyline>& lines, const VectorStroke& stroke,
                                             float tolerance);

}  // namespace platform
