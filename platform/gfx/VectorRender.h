#pragma once
// One-off rendering of a whole SVG scene into a picture.
#include <memory>

#include "platform/core/Color.h"
#include "platform/gfx/Texture.h"
#include "platform/vector/Tessellation.h"
#include "platform/vector/VectorScene.h"

namespace platform {

/// Draws `scene` with its view box fitted (aspect kept, centred) into a `width` × `height`
/// picture, antialiased with four samples a pixel, over `background`, and reads it back with straight
/// (not premultiplied) alpha. Needs a live Engine and GfxDevice; the objects it makes are
/// destroyed at the end of the frame. nullptr (logged) for a scene that did not parse.
std::shared_ptr<Texture> RenderVectorScene(const VectorScene& scene, int width, int height,
                                           const TessellationOptions& options, Color background = Color::Clear());
/// The same from geometry tessellated beforehand (TessellateForDrawing) and its view box.
std::shared_ptr<Texture> RenderVectorGeometry(const std::vector<VectorGeometry>& geometry, const Rect& viewBox,
                                              int width, int height, Color background = Color::Clear());

}  // namespace platform
