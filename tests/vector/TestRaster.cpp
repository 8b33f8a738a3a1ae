/*
 * Turns tessellated vector geometry into pixels and loads PNG files into the same Raster type, so
 * that the two can be compared pixel by pixel. Rasterize draws into a raster the caller has
 * already sized, while ReadPng replaces the one it is given. Both leave row 0 at the top.
 */
#include "TestRaster.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace vectortest {

using namespace platform;

void Rasterize(const std::vector<VectorGeometry>& geometry, Vec2 origin, float scale, Raster& out) {
  for (const VectorGeometry& g : geometry) {
    RgbaImage texture;
    if (g.gradient) texture = BuildGradientImage(g, 256);
    std::vector<Vec2> p(g.vertices.size());
    // Vertices are moved to pixel space once here, since neighbouring triangles share them through
    // the indices.
    for (size_t i = 0; i < p.size(); ++i) p[i] = (TransformPoint(g.worldTransform, g.vertices[i]) - origin) * scale;
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
      const uint32_t ia = g.indices[t], ib = g.indices[t + 1], ic = g.indices[t + 2];
      const Vec2 a = p[ia], b = p[ib], c = p[ic];
      const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // A zero area would be the divisor of the weights below.
      if (area == 0) continue;
      // Clamping the box to the raster keeps At in range; a triangle wholly outside gives an empty
      // loop.
      const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
      const int x1 = std::min(out.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
      const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
      const int y1 = std::min(out.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const Vec2 q(x + 0.5f, y + 0.5f);
          // Dividing by the signed area makes inside weights positive for either winding. With a
          // (0,0), b (4,0), c (0,4) and q (0.5,0.5), the area is 16 and the weights are 0.75,
          // 0.125, 0.125.
          const float w0 = ((b.x - q.x) * (c.y - q.y) - (b.y - q.y) * (c.x - q.x)) / area;
          const float w1 = ((c.x - q.x) * (a.y - q.y) - (c.y - q.y) * (a.x - q.x)) / area;
          const float w2 = 1 - w0 - w1;
          // Half-open edges would be exact; a hair of overlap is harmless for coverage.
          if (w0 < -1e-6f || w1 < -1e-6f || w2 < -1e-6f) continue;
          Color color = g.color;
          if (!texture.Empty() && !g.uvs.empty()) {
            const Vec2 uv = g.uvs[ia] * w0 + g.uvs[ib] * w1 + g.uvs[ic] * w2;
            // A uv of exactly 1 would index one texel past the end.
            const int tx = std::clamp(int(uv.x * texture.width), 0, texture.width - 1);
            const int ty = std::clamp(int(uv.y * texture.height), 0, texture.height - 1);
            const uint8_t* px = texture.At(tx, ty);
            color = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
          }
          out.At(x, y) = color;
        }
      }
    }
  }
}

bool ReadPng(const std::string& path, Raster& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  out = Raster(int(image.width), int(image.height), Color::White());
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const float a = bytes[i * 4 + 3] / 255.0f;
    // Blends over white: a black channel at alpha 0.25 becomes 0.75.
    auto over = [&](int k) { return bytes[i * 4 + k] / 255.0f * a + (1 - a); };
    out.pixels[i] = {over(0), over(1), over(2), 1};
  }
  return true;
}

}  // namespace vectortest
