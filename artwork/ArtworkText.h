#pragma once
// Reading and writing the pieces of artwork text: numbers, colours, path data, elements.
#include <polyclipping/clipper.hpp>

#include <string>

#include "platform/vector/Vector.h"

namespace artwork {

/// At most two decimals, no trailing zeros, no "-0".
std::string FormatNumber(double v);
/// FormatNumber's text appended to `out`.
void AppendNumber(std::string& out, double v);

/// "#RRGGBB" of the colour (alpha is written separately as an opacity).
std::string ColorHex(const platform::Color& c);

/// Path data of the contours: M, then L for straight segments and C for curves, Z when closed.
std::string PathDataOf(const std::vector<platform::BezierContour>& contours);
/// Path data of Clipper rings (Clipper units), each closed.
std::string PathDataOf(const ClipperLib::Paths& rings);

/// One <path> element: the shape's fill (a gradient is appended to `defs` as g<N> with
/// user-space geometry, `gradients` counting them), fill rule and stroke. `pathData`, when not
/// empty, replaces the shape's own contours.
std::string ShapeElement(const platform::VectorShape& shape, const std::string& pathData, std::string* defs,
                         int* gradients);

}  // namespace artwork
