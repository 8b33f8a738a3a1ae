#pragma once
// PNG encoding, PNG and JPEG decoding, with limits that a hostile file cannot get past.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/io/Image.h"

namespace platform {

class ImageCodec {
 public:
  /// Largest width or height accepted, in pixels.
  static constexpr int MAX_SIDE = 16384;
  /// Largest width x height accepted (64 Mpixel, 256 MiB of RGBA).
  static constexpr int64_t MAX_PIXELS = int64_t(64) << 20;
  /// Largest encoded input accepted, in bytes.
  static constexpr size_t MAX_INPUT_BYTES = size_t(128) << 20;

  /// PNG file bytes of the image, 8 bits per channel: RGB when every pixel is opaque, else
  /// RGBA; either decodes to the same pixels. Encoded once, with fast compression. Empty,
  /// with a log line, for an empty or inconsistent image.
  static std::vector<uint8_t> EncodePng(const Image& image);

  /// Decoders: an RGBA image, or an empty one with one log line when the bytes are not a
  /// readable image of their kind or exceed the limits above (checked before pixels are allocated).
  /// A PNG whose data ends early or is damaged is always refused. A JPEG in that state is
  /// decoded with its missing part filled in grey, unless `refuseDamaged` is set: then any
  /// damage the decoder reports refuses it (an import must not turn half a file into a picture).
  static Image DecodePng(std::span<const uint8_t> bytes);
  static Image DecodeJpeg(std::span<const uint8_t> bytes, bool refuseDamaged = false);
  /// Picks PNG or JPEG from the first bytes.
  static Image Decode(std::span<const uint8_t> bytes, bool refuseDamaged = false);
};

}  // namespace platform
