#pragma once
// A rectangle of colour, a sprite or a texture, with rounded corners and a soft shadow.
#include "platform/core/Math.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Graphic.h"

namespace platform {

/// A soft shadow drawn under a rounded image.
struct Shadow {
  Color color = Color(0, 0, 0, 0);  ///< transparent: no shadow
  Vec2 offset{0, -6};               ///< layout units, +y up
  float blur = 18;                  ///< width of the soft edge, layout units
  float spread = 0;                 ///< grows the shadow's shape, layout units
  bool Visible() const { return color.a > 0; }
};

/// Fills its rectangle with the colour, times the sprite or texture when it has one.
/// Corners are rounded by `cornerRadius` (layout units, at most half the shorter side)
/// with an anti-aliased edge computed per pixel, so edges stay crisp at every size and
/// scale. With `ringWidth` > 0 only a ring of that width along the edge is drawn.
class UIImage : public Graphic {
 public:
  UIImage() = default;
  UIImage(const UIImage&) = default;

  /// The sprite's texture rectangle is drawn (vector sprites draw their triangles);
  /// nullptr draws the plain colour.
  SpritePtr sprite;
  /// A whole texture, used when there is no sprite.
  TexturePtr texture;
  float cornerRadius = 0;
  float ringWidth = 0;
  Shadow shadow;
  /// Keeps the sprite's or texture's aspect ratio, centred in the rectangle.
  bool preserveAspect = false;

  bool HitTest(Vec2 local) const override;
  void Populate(UiMesh& mesh, const Color& tint) const override;
};

}  // namespace platform
