#pragma once
// Draws a parsed SVG drawing into pixels without a graphics device, so that a worker thread
// can trace it.
#include "platform/io/Image.h"
#include "platform/vector/VectorScene.h"

namespace imagetrace {

/// The drawing's view box (or, without one, its content) drawn over white, `longSide`
/// pixels along its longer side, without antialiasing: flat colours stay exactly themselves.
/// Gradients are evaluated per pixel; translucent fills blend. Empty when the drawing has no
/// size or no geometry.
platform::Image RasterizeSvg(const platform::VectorScene& scene, int longSide);

}  // namespace imagetrace
