#pragma once
// A small scanline rasteriser for tessellations, and PNG reading, for pixel comparisons.
#include <string>
#include <vector>

#include "platform/vector/Vector.h"

namespace vectortest {

struct Raster {
  int width = 0, height = 0;
  std::vector<platform::Color> pixels;  // row 0 at the top

  Raster(int w, int h, platform::Color background) : width(w), height(h), pixels(size_t(w) * h, background) {}
  platform::Color& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const platform::Color& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

/// Draws the geometry in order (later on top), opaque, sampling pixel centres. View-box
/// point p lands on pixel (p - origin) * scale. Gradient geometry takes its colour from
/// the sprite texture built for it (nearest texel).
void Rasterize(const std::vector<platform::VectorGeometry>& geometry, platform::Vec2 origin, float scale, Raster& out);

/// Reads an 8-bit RGBA PNG composited over white; false when it cannot be read.
bool ReadPng(const std::string& path, Raster& out);

}  // namespace vectortest
