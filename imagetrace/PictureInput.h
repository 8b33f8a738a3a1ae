#pragma once
// Reads the file a player or an author hands in: a PNG, a JPEG or an SVG drawing.
#include <cstdint>
#include <span>
#include <string>

#include "platform/io/Image.h"

namespace imagetrace {

/// Largest picture side and size accepted, pixels (the image decoder's own limits).
inline constexpr int MAX_PICTURE_SIDE = 16384;
inline constexpr int64_t MAX_PICTURE_PIXELS = int64_t(64) << 20;

struct PictureRead {
  platform::Image image;  ///< RGBA; empty when refused
  std::string error;      ///< one sentence saying why the file was refused
  bool Ok() const { return error.empty(); }
};

/// Decodes PNG or JPEG bytes, or parses an SVG drawing and draws it `svgLongSide` pixels
/// along its longer side. Refuses, with one clear reason and before any pixel is allocated
/// where the header tells: a file that is none of these, a picture over the size limits, a
/// damaged or cut-short PNG or JPEG, an SVG the parser refuses or that draws nothing.
PictureRead ReadPicture(std::span<const uint8_t> bytes, int svgLongSide);

}  // namespace imagetrace
