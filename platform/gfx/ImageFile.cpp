/*
 * Copies pixels row by row between Color32 arrays and the codec's four-byte images, flipping the
 * row order in both directions.
 */
#include "platform/gfx/detail/ImageFile.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/io/ImageCodec.h"

namespace platform {

// Textures keep the bottom row first, image files the top row: rows swap on the way.
std::vector<uint8_t> EncodeImagePng(const std::vector<Color32>& pixels, int width, int height, bool withAlpha) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // With a height of 4, y = 0 reads source row 3 and y = 3 reads row 0; pixels must hold width *
    // height entries.
    const Color32* src = pixels.data() + static_cast<size_t>(height - 1 - y) * width;
    uint8_t* dst = image.pixels.data() + static_cast<size_t>(y) * width * 4;
    std::memcpy(dst, src, static_cast<size_t>(width) * 4);
    // Alpha is overwritten in the copy alone; the caller's pixels keep theirs.
    if (!withAlpha)
      for (int x = 0; x < width; ++x) dst[x * 4 + 3] = 255;
  }
  return ImageCodec::EncodePng(image);
}

bool DecodeImage(std::span<const uint8_t> bytes, std::vector<Color32>& pixels, int& width, int& height) {
  Image image = ImageCodec::Decode(bytes);
  // Returns before any output is written, so a failed decode leaves the caller's pixels and size
  // as they were.
  if (image.Empty()) return false;
  width = image.width;
  height = image.height;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(height - 1 - y) * width,
                image.pixels.data() + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
  return true;
}

}  // namespace platform
