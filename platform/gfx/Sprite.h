#pragma once
// A picture placed in the world: a texture rectangle, or textured triangles.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"
#include "platform/gfx/Texture.h"

namespace platform {

/// A rectangle of a texture with a pivot and a scale, or (for sprites made from vector
/// shapes) its own triangles over the texture. Immutable once made; shared by pointer.
class Sprite {
 public:
  /// `rect` in texture pixels from the bottom-left; `pivot` relative to the rectangle
  /// (0.5, 0.5 = centre); `pixelsPerUnit` texture pixels per world unit (at least 0.0001).
  static std::shared_ptr<Sprite> Create(TexturePtr texture, const Rect& rect, Vec2 pivot, float pixelsPerUnit);
  /// A sprite drawn with `geometry` (local world units, texture coordinates 0..1 over
  /// `texture`, which may be null for vertex colours only); `rect` is the sprite's box in
  /// texture pixels and `pivot` its pivot as above.
  static std::shared_ptr<Sprite> CreateFromGeometry(TexturePtr texture, MeshPtr geometry, const Rect& rect, Vec2 pivot,
                                                    float pixelsPerUnit);

  const TexturePtr& GetTexture() const { return texture; }
  const Rect& GetRect() const { return rect; }
  Vec2 Pivot() const { return pivot; }
  float PixelsPerUnit() const { return pixelsPerUnit; }
  /// The triangles drawn, in local world units around the pivot.
  const MeshPtr& GetMesh() const { return mesh; }
  /// Size in world units.
  Vec2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

 private:
  Sprite() = default;
  TexturePtr texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  MeshPtr mesh;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
