#pragma once
// Tessellations as a sprite: a mesh around a pivot plus a texture for its gradients.
#include <cstdint>
#include <vector>

#include "platform/vector/VectorMesh.h"

namespace platform {

/// 8-bit RGBA pixels, row 0 first; row 0 is v = 0 of the uvs (the top in view-box space),
/// so uploading rows in order as a GL texture samples correctly. Straight (not premultiplied) alpha.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4

  bool Empty() const { return width == 0 || height == 0; }
  /// Pixel (x, y) as four bytes; no bounds check beyond an assert.
  const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

struct VectorSprite {
  /// Bounding box of the geometry in view-box units: x, y of the top-left corner (y grows
  /// downwards, as in the SVG text), width and height. All zero for empty geometry.
  Rect rect;
  /// Pivot as a fraction of the rectangle (0.5, 0.5 = centre); the mesh is placed around it.
  Vec2 pivot{0.5f, 0.5f};
  /// World units (view-box units / svgUnitsPerWorldUnit), relative to the pivot; y up when
  /// flipped, else y down as in the SVG. uvs address `texture`.
  VectorMesh mesh;
  /// Gradient pictures: one square slot of gradientResolution pixels per gradient geometry,
  /// stacked downwards; empty when no geometry has a gradient. With exactly one gradient
  /// geometry the texture is its picture and the geometry's own uvs address it directly,
  /// so it can texture a mesh made by FillMesh from the same tessellation.
  RgbaImage texture;
};

/// The picture of one gradient geometry: its gradient evaluated over the geometry's
/// bounding box (texel centres), `resolution` x `resolution` pixels.
RgbaImage BuildGradientImage(const VectorGeometry& geometry, int resolution);

/// Builds a sprite from a tessellation. `gradientResolution` is clamped to 1..1024 and
/// lowered so that the stacked slots stay within 4096 rows (more gradients than that: no
/// texture, logged).
VectorSprite BuildSprite(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, Vec2 pivot,
                         int gradientResolution, bool flipY);

}  // namespace platform
