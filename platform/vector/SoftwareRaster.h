#pragma once
// Drawing a whole vector drawing into a picture on the CPU, for one-off pictures made where
// opening a GL device would cost more than the drawing (the command-line renderer).
#include "platform/vector/GradientAtlas.h"

namespace platform {

/// The geometry (TessellateForDrawing's output) inside `viewBox` fitted into width × height
/// pixels and centred, as RenderVectorGeometry draws it: the same atlas mesh, sampled at the
/// centres of a twice-as-large grid (four samples a pixel) with the top-left fill rule,
/// blended over `background` at 8 bits a channel, textures filtered bilinearly, then averaged
/// into straight (not premultiplied) alpha. Rows top first. Sizes are clamped to 1..8192;
/// memory stays bounded at any size, the samples being drawn in bands.
RgbaImage RasterizeVectorGeometry(const std::vector<VectorGeometry>& geometry, const Rect& viewBox, int width,
                                  int height, Color background = Color::Clear());

}  // namespace platform
