/*
 * Turns tessellated geometry into a sprite: a mesh placed around a pivot, and one texture in which
 * the square images of the gradients are stacked. BuildSprite first measures the transformed
 * bounds, then settles the number of gradients and their resolution, and only then writes
 * vertices, because positions and texture coordinates depend on those totals. Gradient images are
 * sampled in the shape's own coordinates, so the world transform moves the mesh but leaves the
 * texture alone.
 */
#include "platform/vector/VectorSprite.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "platform/core/Log.h"
#include "platform/vector/Affine.h"

namespace platform {
namespace {

struct Box {
  Vec2 lo{0}, hi{0};
  // Lets the first point set both corners; growing from zero would pull the origin into the box.
  bool empty = true;
  void Add(Vec2 p) {
    if (empty) {
      lo = hi = p;
      empty = false;
    } else {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
};

Box LocalBounds(const VectorGeometry& g) {
  Box box;
  for (Vec2 v : g.vertices) box.Add(v);
  return box;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RgbaImage BuildGradientImage(const VectorGeometry& geometry, int resolution) {
  RgbaImage image;
  if (!geometry.gradient || geometry.vertices.empty()) return image;
  resolution = std::clamp(resolution, 1, 1024);
  image.width = image.height = resolution;
  image.pixels.resize(static_cast<size_t>(resolution) * resolution * 4);
  // The uvs span the bounding box in the shape's own coordinates.
  const Box box = LocalBounds(geometry);
  const Vec2 size = box.hi - box.lo;
  // Inverted once here, since Evaluate would invert the matrix again for each pixel.
  const Mat3 toGradient = glm::inverse(geometry.gradient->transform);
  for (int y = 0; y < resolution; ++y) {
    for (int x = 0; x < resolution; ++x) {
      // Samples at pixel centres: at resolution 4, u takes 0.125, 0.375, 0.625 and 0.875.
      const Vec2 uv((x + 0.5f) / resolution, (y + 0.5f) / resolution);
      const Color c = geometry.gradient->EvaluateInGradientSpace(TransformPoint(toGradient, box.lo + uv * size));
      uint8_t* px = image.pixels.data() + (static_cast<size_t>(y) * resolution + x) * 4;
      px[0] = ToByte(c.r);
      px[1] = ToByte(c.g);
      px[2] = ToByte(c.b);
      px[3] = ToByte(c.a);
    }
  }
  return image;
}

VectorSprite BuildSprite(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, Vec2 pivot,
                         int gradientResolution, bool flipY) {
  VectorSprite sprite;
  sprite.pivot = pivot;
  gradientResolution = std::clamp(gradientResolution, 1, 1024);
  Box box;
  for (const VectorGeometry& g : geometry)
    for (Vec2 v : g.vertices) box.Add(TransformPoint(g.worldTransform, v));
  if (box.empty) return sprite;
  // The rect stays in view-box units, neither flipped nor shifted by the pivot, unlike the mesh.
  sprite.rect = {box.lo.x, box.lo.y, box.hi.x - box.lo.x, box.hi.y - box.lo.y};

  int gradients = 0;
  // This count must use the same test as `textured` below, or the bands in the uvs would not match
  // the images appended.
  for (const VectorGeometry& g : geometry)
    if (g.gradient && !g.vertices.empty()) ++gradients;
  // One texture keeps to what every GL ES 3 device can hold in height.
  constexpr int MAX_TEXTURE_ROWS = 4096;
  if (gradients > MAX_TEXTURE_ROWS) {
    Log::Warning("vector: a sprite with " + std::to_string(gradients) + " gradients gets no gradient texture");
    // Zero turns texturing off below: no image is appended, uvs stay (0, 0) and nothing divides by
    // the count.
    gradients = 0;
  } else if (gradients * gradientResolution > MAX_TEXTURE_ROWS) {
    // Ten gradients at 512 would need 5120 rows, so each drops to 4096 / 10 = 409, 4090 in all.
    // The branch above limits the count to 4096, so the result is at least 1.
    gradientResolution = MAX_TEXTURE_ROWS / gradients;
  }
  if (gradients > 0) {
    sprite.texture.width = gradientResolution;
    sprite.texture.height = gradientResolution * gradients;
    sprite.texture.pixels.reserve(static_cast<size_t>(sprite.texture.width) * sprite.texture.height * 4);
  }

  const float scale = svgUnitsPerWorldUnit > 0 ? 1.0f / svgUnitsPerWorldUnit : 1.0f;
  const Vec2 pivotPoint = box.lo + (box.hi - box.lo) * pivot;
  int slot = 0;
  for (const VectorGeometry& g : geometry) {
    const bool textured = gradients > 0 && g.gradient && !g.vertices.empty();
    if (textured) {
      const RgbaImage image = BuildGradientImage(g, gradientResolution);
      sprite.texture.pixels.insert(sprite.texture.pixels.end(), image.pixels.begin(), image.pixels.end());
    }
    const uint32_t base = static_cast<uint32_t>(sprite.mesh.positions.size());
    for (size_t i = 0; i < g.vertices.size(); ++i) {
      Vec2 p = (TransformPoint(g.worldTransform, g.vertices[i]) - pivotPoint) * scale;
      // Flipping after the pivot is subtracted mirrors around the pivot, which stays at the
      // origin.
      if (flipY) p.y = -p.y;
      sprite.mesh.positions.emplace_back(p, 0.0f);
      sprite.mesh.colors.push_back(g.color);
      Vec2 uv(0);
      // Squeezes v into this gradient's band of rows: in slot 1 of 2, v = 0.5 becomes (0.5 + 1) /
      // 2 = 0.75.
      if (textured && i < g.uvs.size()) uv = {g.uvs[i].x, (g.uvs[i].y + slot) / gradients};
      sprite.mesh.uvs.push_back(uv);
    }
    for (uint32_t index : g.indices) sprite.mesh.indices.push_back(base + index);
    if (textured) ++slot;
  }
  return sprite;
}

}  // namespace platform
