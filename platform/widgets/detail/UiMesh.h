#pragma once
// The quads a graphic contributes to a frame, in a form the canvas renderer draws.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/gfx/Texture.h"

namespace platform {

/// How the fragment stage shades a vertex's quad.
enum class UiShade : uint8_t {
  RoundedRect = 0,  ///< colour × texture, masked by a rounded rectangle (or ring)
  Shadow = 1,       ///< colour with a soft-edged rounded rectangle
  Glyph = 2,        ///< colour with coverage from a distance-field atlas
  Plain = 3,        ///< colour × vertex colour × texture (vector sprites)
  // The same two without a texture: they draw with whatever texture is bound, so plain
  // shapes never split a run of draws.
  RoundedRectUntextured = 4,
  PlainUntextured = 5,
};

/// Vertices in the graphic's local units; the draw pass maps them to the target.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
  Vec2 shapePoint;  ///< position relative to the shape's centre, layout units
  Vec4 shape;       ///< half width, half height, corner radius, soft edge or ring width
  UiShade shade = UiShade::RoundedRect;
};

/// Triangles grouped by texture, in draw order.
class UiMesh {
 public:
  struct Batch {
    TexturePtr texture;  ///< nullptr: nothing in the batch samples a texture
    uint32_t firstIndex = 0, indexCount = 0;
  };

  /// A rectangle shaded by `shade` over `rect`; `shapeRect` is the shape's box (for
  /// shadows larger than the quad), `radius` its corner radius, `edge` the soft edge
  /// (shadows) or ring width (rounded rects, 0: filled).
  void AddRect(const Rect& rect, const Rect& uv, const Color& color, const TexturePtr& texture, UiShade shade,
               const Rect& shapeRect, float radius, float edge);
  /// Arbitrary triangles (vector sprites), positions already in local units.
  void AddTriangles(const std::vector<UiVertex>& vertices, const std::vector<uint32_t>& indices,
                    const TexturePtr& texture);

  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch> batches;

 private:
  void UseTexture(const TexturePtr& texture);
};

}  // namespace platform
