#pragma once
// Pictures made in code for the picture-to-artwork tests and benchmark: a flat drawing with
// known colours, a photo-like scene of gradients and grain, a noisy scan of a drawing. Every
// one is the same at each run (seeded std::mt19937, whose sequence the standard fixes).
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/io/Image.h"

namespace fixtures {

/// The fill colours of FlatDrawingSvg, as 0xRRGGBB.
inline const std::vector<uint32_t> FLAT_COLOURS = {0x7EC8E3, 0xFFD23F, 0x3BB273, 0xE15554, 0x4D3B8F, 0xF4E9CD};

/// A landscape of six flat colours with thin black outlines, 400 x 300.
inline std::string FlatDrawingSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 300\">"
         "<rect width=\"400\" height=\"300\" fill=\"#7ec8e3\"/>"
         "<circle cx=\"320\" cy=\"70\" r=\"40\" fill=\"#ffd23f\" stroke=\"#000\" stroke-width=\"2\"/>"
         "<path d=\"M0 200 Q100 120 200 190 T400 170 V300 H0 Z\" fill=\"#3bb273\" stroke=\"#000\" stroke-width=\"2\"/>"
         "<rect x=\"60\" y=\"185\" width=\"100\" height=\"80\" fill=\"#e15554\" stroke=\"#000\" stroke-width=\"2\"/>"
         "<path d=\"M60 185 L110 135 L160 185 Z\" fill=\"#4d3b8f\" stroke=\"#000\" stroke-width=\"2\" "
         "stroke-linejoin=\"round\"/>"
         "<rect x=\"95\" y=\"220\" width=\"30\" height=\"45\" fill=\"#f4e9cd\" stroke=\"#000\" stroke-width=\"2\"/>"
         "</svg>";
}

inline void Put(platform::Image& image, int x, int y, float r, float g, float b) {
  uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  p[0] = uint8_t(std::clamp(r, 0.0f, 255.0f)), p[1] = uint8_t(std::clamp(g, 0.0f, 255.0f));
  p[2] = uint8_t(std::clamp(b, 0.0f, 255.0f)), p[3] = 255;
}

inline float Mix(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Smooth noise in 0..1: hashed lattice values blended with a smooth step, four octaves.
inline float LatticeValue(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

inline float Noise(float x, float y, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int octave = 0; octave < 4; ++octave) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    const float top = Mix(LatticeValue(ix, iy, seed), LatticeValue(ix + 1, iy, seed), fx);
    const float bottom = Mix(LatticeValue(ix, iy + 1, seed), LatticeValue(ix + 1, iy + 1, seed), fx);
    sum += amplitude * Mix(top, bottom, fy);
    weight += amplitude;
    amplitude *= 0.5f, x *= 2.03f, y *= 2.03f, seed += 101;
  }
  return sum / weight;
}

/// A photo-like landscape at any size (the scene scales with it): a graded sky with clouds
/// and a glowing sun, two rolling hills with foliage texture, trees, a house, flowers in the
/// grass, and per-pixel grain.
inline platform::Image PhotoLike(int width, int height, uint32_t seed) {
  platform::Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  std::mt19937 random(seed);
  struct Disc {
    float u, v, r;
    std::array<float, 3> colour;
  };
  std::vector<Disc> discs;
  const float aspect = float(width) / float(height);
  for (int i = 0; i < 90; ++i) {  // trees along the far hill
    const float u = float(random() % 1000) / 1000, r = 0.012f + float(random() % 100) / 5000;
    discs.push_back({u, 0.6f + float(random() % 100) / 1200, r, {35, float(70 + random() % 40), 35}});
  }
  for (int i = 0; i < 400; ++i) {  // flowers in the near grass
    const float u = float(random() % 1000) / 1000, v = 0.8f + float(random() % 200) / 1000;
    discs.push_back({u, v, 0.004f + float(random() % 100) / 20000,
                     random() % 2 ? std::array<float, 3>{220, 50, 60} : std::array<float, 3>{250, 210, 60}});
  }
  const float pi = 3.14159265f;
  for (int y = 0; y < height; ++y) {
    const float v = (y + 0.5f) / float(height);
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / float(width);
      float r = Mix(60, 205, v / 0.6f), g = Mix(120, 222, v / 0.6f), b = Mix(200, 240, v / 0.6f);
      const float cloud = Noise(u * 5 * aspect, v * 10, seed);
      if (v < 0.45f && cloud > 0.55f) {
        const float t = std::min(1.0f, (cloud - 0.55f) * 6);
        r = Mix(r, 245, t), g = Mix(g, 245, t), b = Mix(b, 250, t);
      }
      const float sun = std::hypot((u - 0.75f) * aspect, v - 0.22f);
      const float glow = std::exp(-sun * sun / 0.02f);
      r = Mix(r, 255, glow), g = Mix(g, 236, glow), b = Mix(b, 170, glow);
      if (sun < 0.07f) r = 255, g = 226, b = 120;
      const float hill1 = 0.58f + 0.06f * std::sin(2 * pi * u * 1.3f + 0.5f);
      const float hill2 = 0.76f + 0.05f * std::sin(2 * pi * u * 2.1f + 2.0f);
      const float foliage = std::clamp((Noise(u * 40 * aspect, v * 40, seed + 7) - 0.5f) * 3 + 0.5f, 0.0f, 1.0f);
      if (v > hill1) r = Mix(110, 40, foliage), g = Mix(175, 105, foliage), b = Mix(80, 40, foliage);
      if (v > hill2) {
        const float soil = std::clamp((Noise(u * 25 * aspect, v * 60, seed + 13) - 0.5f) * 3 + 0.5f, 0.0f, 1.0f);
        r = Mix(150, 80, soil), g = Mix(160, 100, soil), b = Mix(60, 35, soil);
      }
      for (const Disc& d : discs)
        if (std::hypot((u - d.u) * aspect, v - d.v) < d.r) r = d.colour[0], g = d.colour[1], b = d.colour[2];
      if (u > 0.2f && u < 0.32f && v > 0.62f && v < 0.74f) {
        r = Mix(170, 120, (v - 0.62f) / 0.12f), g = 60, b = 50;
        if (std::fmod(u * 50, 1.0f) < 0.5f && v > 0.66f && v < 0.7f) r = 250, g = 240, b = 180;  // windows
      }
      if (u < 0.45f && v > 0.88f) {  // a garden wall of bricks in several reds
        const int row = int(v * 60), column = int(u * 24 + (row % 2) * 0.5f);
        const bool mortar = std::fmod(v * 60, 1.0f) < 0.15f || std::fmod(u * 24 + (row % 2) * 0.5f, 1.0f) < 0.06f;
        const float tone = LatticeValue(column, row, seed + 3);
        r = mortar ? 200 : Mix(120, 200, tone), g = mortar ? 195 : Mix(45, 95, tone),
        b = mortar ? 180 : Mix(35, 70, tone);
      }
      const float grain = float(int(random() % 25) - 12);
      Put(image, x, y, r + grain, g + grain, b + grain);
    }
  }
  return image;
}

/// A scanned drawing: three ink shapes with dark outlines on off-white paper lit unevenly,
/// grain, and dark specks of dust.
inline platform::Image NoisyScan(int width, int height, uint32_t seed) {
  platform::Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    const float v = (y + 0.5f) / float(height);
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / float(width);
      const float light = 1.0f - 0.08f * u;
      std::array<float, 3> c{246, 240, 228};
      const float dc = std::hypot(u - 0.3f, v - 0.4f);
      if (dc < 0.2f) c = {205, 60, 60};
      if (std::abs(dc - 0.2f) < 0.008f) c = {30, 30, 35};
      const bool inRect = u > 0.55f && u < 0.9f && v > 0.5f && v < 0.85f;
      const bool onRect = u > 0.545f && u < 0.905f && v > 0.495f && v < 0.855f && !inRect;
      if (inRect) c = {60, 95, 180};
      if (onRect) c = {30, 30, 35};
      if (random() % 200 == 0) c = {40, 40, 40};
      const float grain = float(int(random() % 31) - 15);
      Put(image, x, y, c[0] * light + grain, c[1] * light + grain, c[2] * light + grain);
    }
  }
  return image;
}

/// JPEG bytes of `width` x `height` pixels of `components` bytes each in `space`, row `y`
/// given by `row(y)`.
inline std::vector<uint8_t> EncodeJpegRows(int width, int height, J_COLOR_SPACE space, int components, int quality,
                                           const std::function<const uint8_t*(int)>& row) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = const_cast<JSAMPROW>(row(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

/// JPEG bytes of an opaque picture.
inline std::vector<uint8_t> EncodeJpeg(const platform::Image& image, int quality) {
  std::vector<uint8_t> rgb(size_t(image.width) * 3);
  return EncodeJpegRows(image.width, image.height, JCS_RGB, 3, quality, [&](int y) {
    const uint8_t* in = &image.pixels[size_t(y) * size_t(image.width) * 4];
    for (size_t x = 0; x < size_t(image.width); ++x)
      for (size_t k = 0; k < 3; ++k) rgb[x * 3 + k] = in[x * 4 + k];
    return rgb.data();
  });
}

}  // namespace fixtures
