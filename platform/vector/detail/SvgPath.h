#pragma once
// Internal: path data and the basic shapes as contours of cubic segments (see BezierContour
// for how segments are counted).
#include <string_view>
#include <vector>

#include "platform/vector/VectorScene.h"

namespace platform::svg {

/// Builds contours piece by piece, keeping the current and start points.
class ContourBuilder {
 public:
  void MoveTo(Vec2 p);
  void LineTo(Vec2 p);
  void CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  void QuadTo(Vec2 c, Vec2 p);
  /// SVG elliptical arc from the current point; angles in degrees.
  void ArcTo(float rx, float ry, float xAxisRotation, bool largeArc, bool sweep, Vec2 p);
  void Close();
  Vec2 Current() const { return current; }
  std::vector<BezierContour> Take() { return std::move(contours); }

 private:
  void EnsureContour();
  std::vector<BezierContour> contours;
  Vec2 current{0}, start{0};
  bool open = false;  // a contour is being drawn and can take segments
};

/// Parses path data. Reading stops at the first error, keeping what came before it (as SVG
/// renders a path up to its error); returns false in that case. `nonFinite` is set when a
/// number overflows.
bool ParsePathData(std::string_view d, std::vector<BezierContour>& contours, bool& nonFinite);

std::vector<BezierContour> RectContours(float x, float y, float w, float h, float rx, float ry);
std::vector<BezierContour> EllipseContours(float cx, float cy, float rx, float ry);
std::vector<BezierContour> PolyContours(const std::vector<Vec2>& points, bool closed);

}  // namespace platform::svg
