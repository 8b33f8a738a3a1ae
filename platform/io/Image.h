#pragma once
// A plain picture in memory.
#include <cstdint>
#include <vector>

namespace platform {

/// Width x height pixels of 8-bit red, green, blue, alpha, rows from top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace platform
