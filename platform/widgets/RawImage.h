#pragma once
// A texture stretched over a rectangle; the texture can be swapped at any time.
#include "platform/core/Math.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Graphic.h"

namespace platform {

/// Draws `texture` (white when none) tinted by the colour over its rectangle.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  RawImage(const RawImage&) = default;

  TexturePtr texture;
  /// The part of the texture shown, in texture coordinates (0..1, y up).
  Rect uvRect{0, 0, 1, 1};
  /// Rounded corners, layout units (0: square).
  float cornerRadius = 0;

  void Populate(UiMesh& mesh, const Color& tint) const override;
};

}  // namespace platform
