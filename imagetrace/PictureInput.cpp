/*
 * Tells a picture file's format from its bytes, then turns it into RGBA pixels or one sentence of
 * refusal. KindOf picks the road: an SVG is parsed and drawn at the caller's size, while a PNG or
 * JPEG first has its width and height read straight from the header. That order matters, because
 * the decoder runs only once the stated size has passed SizeRefusal. Failures travel as text in
 * PictureRead::error, and nothing is kept between calls.
 */
#include "imagetrace/PictureInput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "imagetrace/SvgRasterizer.h"
#include "platform/io/ImageCodec.h"
#include "platform/vector/SvgParser.h"

namespace imagetrace {
namespace {

enum class Kind { Png, Jpeg, Svg, Unknown };

Kind KindOf(std::span<const uint8_t> bytes) {
  static constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0) return Kind::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Kind::Jpeg;
  // An SVG is text whose first tag, after any declaration and comments, opens an svg element.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 4096));
  // A NUL byte rules out binary data that happens to contain the tag. The tag must lie within the
  // first 4096 bytes, or the file counts as Unknown.
  if (text.find('\0') == std::string_view::npos && text.find("<svg") != std::string_view::npos) return Kind::Svg;
  return Kind::Unknown;
}

int Be16(std::span<const uint8_t> b, size_t at) { return (b[at] << 8) | b[at + 1]; }

// Width and height from the header; false when the header is not there whole.
bool PngSize(std::span<const uint8_t> b, int64_t& width, int64_t& height) {
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  // Signature, chunk length and chunk type take 8 + 4 + 4 bytes, so the sizes start at 16 and 20.
  // Widening before the shift keeps a set top bit from making them negative.
  width = (int64_t(Be16(b, 16)) << 16) | Be16(b, 18);
  height = (int64_t(Be16(b, 20)) << 16) | Be16(b, 22);
  return true;
}

// The first frame header's size, walking the marker segments before it.
bool JpegSize(std::span<const uint8_t> b, int64_t& width, int64_t& height) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    const size_t length = size_t(Be16(b, at + 2));
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // conditioning). After marker, length and precision byte, height comes before width.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return false;
      height = Be16(b, at + 5);
      width = Be16(b, at + 7);
      return true;
    }
    // The length counts its own two bytes, so less than 2 is damage. A segment at 2 with length 16
    // puts the next marker at 20.
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

std::string SizeRefusal(int64_t width, int64_t height) {
  // Testing the sides first keeps the product from overflowing, since PNG sides are 32-bit. 10000
  // x 8000 passes per side but is refused: 80,000,000 pixels exceed 67,108,864.
  if (width > 0 && height > 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
      width * height <= MAX_PICTURE_PIXELS)
    return {};
  if (width <= 0 || height <= 0) return "the picture's header gives it no size";
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than the " +
         std::to_string(MAX_PICTURE_SIDE) + " pixels per side and " + std::to_string(MAX_PICTURE_PIXELS >> 20) +
         " megapixels accepted";
}

PictureRead Refuse(std::string why) {
  PictureRead read;
  read.error = std::move(why);
  return read;
}

}  // namespace

PictureRead ReadPicture(std::span<const uint8_t> bytes, int svgLongSide) {
  if (bytes.empty()) return Refuse("the file is empty");
  const Kind kind = KindOf(bytes);
  if (kind == Kind::Unknown) return Refuse("the file is not a picture: expected a PNG, JPEG or SVG file");
  if (kind == Kind::Svg) {
    const platform::VectorScene scene = platform::ParseSvg(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!scene.Ok()) return Refuse("the SVG parser refused the drawing: " + scene.error);
    PictureRead read;
    read.image = RasterizeSvg(scene, svgLongSide);
    if (read.image.Empty()) read.error = "the SVG drawing has no size or draws nothing";
    return read;
  }
  const char* name = kind == Kind::Png ? "PNG" : "JPEG";
  int64_t width = 0, height = 0;
  if (!(kind == Kind::Png ? PngSize(bytes, width, height) : JpegSize(bytes, width, height)))
    return Refuse(std::string("the ") + name + " file is damaged or cut short");
  if (std::string why = SizeRefusal(width, height); !why.empty()) return Refuse(std::move(why));
  PictureRead read;
  read.image = platform::ImageCodec::Decode(bytes, true);
  if (read.image.Empty()) read.error = std::string("the ") + name + " file is damaged or cut short";
  return read;
}

}  // namespace imagetrace
