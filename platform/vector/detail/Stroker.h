#pragma once
// Internal: stroke triangles, as bands along the polylines or as outlines from Clipper's
// polygon offsetting.
#include <cstdint>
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

/// Triangles of the stroke as bands along the polylines, appended to `vertices` and
/// `indices`: a quad per piece and a few triangles per corner and cap, each near its piece.
/// Together they cover exactly the stroke, but some places twice (a line crossing itself or
/// another, the inner side of a tight corner), so this is for opaque strokes only: returns
/// false, appending nothing, for a translucent stroke (use StrokeOutline then). Zero-length
/// lines give nothing (true).
bool StrokeStrips(const std::vector<Polyline>& lines, const VectorStroke& stroke, float tolerance,
                  std::vector<Vec2>& vertices, std::vector<uint32_t>& indices);

}  // namespace platform
