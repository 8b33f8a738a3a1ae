// PNG and JPEG codecs, and the limits that keep a hostile header from allocating gigabytes.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/io/ImageCodec.h"
#include "tests/support/PictureFixtures.h"

using platform::Image;
using platform::ImageCodec;

namespace {
// Each channel follows its own formula, so swapped channels, rows or columns show up in a
// comparison. The casts keep the low byte: at x = 37 red is 259, stored as 3. Alpha falls from 255
// at x = 0 to 254 at x = 1, so a picture two or more pixels wide is not opaque.
Image Gradient(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Widening y first makes the whole index size_t arithmetic; rows are packed with four bytes
      // a pixel and no padding.
      uint8_t* p = &image.pixels[(size_t(y) * width + x) * 4];
      p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 13), p[2] = uint8_t(x ^ y), p[3] = uint8_t(255 - x);
    }
  return image;
}

// Bitwise CRC-32 in the reflected form that PNG chunks carry. No table is needed for the 17 bytes
// it is given here.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in exactly when a one is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// Overwrites four bytes in place, highest first, as PNG stores its integers: 16385 (0x4001)
// becomes 00 00 40 01. There is no bounds check, so at + 3 must lie inside the vector.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

// A real PNG whose header claims another size, with a valid header checksum.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = ImageCodec::EncodePng(Gradient(2, 2));
  PutBigEndian(png, 16, width);  // IHDR data starts at 16: signature 8, length 4, type 4
  PutBigEndian(png, 20, height);
  // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and is stored
  // right behind them at 12 + 17 = 29. It must come after both size patches, or the header could
  // be refused for its checksum instead of its size.
  PutBigEndian(png, 29, Crc32(&png[12], 17));
  return png;
}

// JPEG bytes of a flat colour, in RGB, grey or CMYK components.
std::vector<uint8_t> Jpeg(int width, int height, J_COLOR_SPACE space, std::vector<uint8_t> pixel) {
  std::vector<uint8_t> row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  // The same row serves for each line of the picture, which is what makes the colour flat. The
  // component count comes from the pixel, so its length must fit the colour space: 3 for RGB, 1
  // for grey, 4 for CMYK.
  return fixtures::EncodeJpegRows(width, height, space, int(pixel.size()), 95, [&](int) { return row.data(); });
}
}  // namespace

TEST(ImageCodec, PngRoundTripIsExactIncludingAlpha) {
  // The first pair sets the element type for the braced ones after it. The sizes take in a single
  // pixel, an odd width, a width past 255 where the gradient's bytes wrap, and the longest side
  // allowed.
  for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {300, 300}, {ImageCodec::MAX_SIDE, 2}}) {
    const Image image = Gradient(w, h);
    const auto png = ImageCodec::EncodePng(image);
    ASSERT_FALSE(png.empty());
    const Image back = ImageCodec::Decode(png);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.pixels, image.pixels);
  }
}

TEST(ImageCodec, JpegDecodesRgbGreyAndCmyk) {
  // The CMYK row holds inverted ink, where 255 means none: full magenta alone, {255, 0, 255, 255},
  // has to come out as RGB 255, 0, 255. The grey value must be repeated in all three channels.
  const struct {
    J_COLOR_SPACE space;
    std::vector<uint8_t> in;
    uint8_t r, g, b;
  } cases[] = {{JCS_RGB, {200, 40, 90}, 200, 40, 90},
               {JCS_GRAYSCALE, {128}, 128, 128, 128},
               {JCS_CMYK, {255, 0, 255, 255}, 255, 0, 255}};
  for (const auto& c : cases) {
    const Image image = ImageCodec::Decode(Jpeg(19, 7, c.space, c.in));
    ASSERT_EQ(image.width, 19);
    ASSERT_EQ(image.height, 7);
    // The pixel at x = 9, y = 3, near the middle. Neither 19 nor 7 is a multiple of the 8-pixel
    // JPEG block, so the picture ends in partly used blocks.
    const uint8_t* p = &image.pixels[(3 * 19 + 9) * 4];
    // JPEG is lossy, so the colours may be off by up to 4, while alpha, which JPEG does not store,
    // must be exactly 255.
    EXPECT_NEAR(p[0], c.r, 4);
    EXPECT_NEAR(p[1], c.g, 4);
    EXPECT_NEAR(p[2], c.b, 4);
    EXPECT_EQ(p[3], 255);
  }
}

TEST(ImageCodec, HeadersOverTheLimitsAreRefusedBeforeAllocating) {
  // The first two pairs have one long side and a tiny area. 8192 x 8193 has shorter sides but
  // 67,117,056 pixels, about 268 MB at four bytes each. 0x7FFFFFFF is the largest side the PNG
  // format permits, and its square does not fit in 32 bits.
  const std::pair<uint32_t, uint32_t> sizes[] = {{16385, 1}, {1, 16385}, {8192, 8193}, {0x7FFFFFFF, 0x7FFFFFFF}};
  for (auto [w, h] : sizes) {
    platform::LogCapture log(false);
    EXPECT_TRUE(ImageCodec::DecodePng(PngClaiming(w, h)).Empty()) << w << "x" << h;
    ASSERT_EQ(log.Lines().size(), 1u);
  }
  // A JPEG frame header with an oversize width: patch the SOF0 segment of a real file.
  std::vector<uint8_t> jpeg = Jpeg(8, 8, JCS_RGB, {1, 2, 3});
  // The search begins behind the two-byte start marker. Writing the bound as i + 8 < size keeps
  // the last patched byte inside the vector and cannot wrap below zero as size - 8 could.
  for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // starts at i + 5 and the width at i + 7. Both are big-endian: 0x4E20 is 20000.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = 0x4E, jpeg[i + 6] = 0x20;  // height 20000
      jpeg[i + 7] = 0x4E, jpeg[i + 8] = 0x20;  // width 20000
      break;
    }
  }
  platform::LogCapture log(false);
  EXPECT_TRUE(ImageCodec::DecodeJpeg(jpeg).Empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  // Finding the patched size in the message shows that the size was the reason for the refusal,
  // and that the loop above did find its segment.
  EXPECT_NE(log.Lines()[0].find("20000 x 20000"), std::string::npos) << log.Lines()[0];
}

TEST(ImageCodec, DamagedDataGivesAnEmptyImageAndOneLine) {
  const auto png = ImageCodec::EncodePng(Gradient(40, 40));
  const auto jpeg = Jpeg(40, 40, JCS_RGB, {9, 9, 9});
  // In order: nothing at all, a signature cut in half, half a PNG, a PNG without its end, a JPEG
  // stopped in its headers, and bytes of neither format. The closing IEND chunk takes 12 bytes, so
  // dropping 13 also damages the chunk before it.
  const std::vector<uint8_t> cases[] = {
      {},
      {0x89, 'P', 'N', 'G'},
      std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),
      std::vector<uint8_t>(png.begin(), png.end() - 13),
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20),
      std::vector<uint8_t>(100, 0xAB),
  };
  for (const auto& bytes : cases) {
    platform::LogCapture log(false);
    EXPECT_TRUE(ImageCodec::Decode(bytes).Empty()) << bytes.size();
    EXPECT_EQ(log.Lines().size(), 1u) << bytes.size();
  }
  platform::LogCapture log(false);
  // A 2 x 2 picture needs 16 bytes of pixels and this one has 3, so the encoder must compare the
  // buffer with the size before reading it.
  EXPECT_TRUE(ImageCodec::EncodePng(Image{2, 2, std::vector<uint8_t>(3)}).empty());
  EXPECT_TRUE(ImageCodec::EncodePng(Image{}).empty());
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ImageCodec, OpaquePngDropsAlphaAndDecodesTheSame) {
  Image opaque = Gradient(64, 48);
  for (size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
  Image oneTranslucent = opaque;
  // Pixel (63, 47) has its alpha at (47 * 64 + 63) * 4 + 3 = 12287, the last byte of the buffer. A
  // scan for transparency that stops early would write RGB and lose the 254.
  oneTranslucent.pixels[(size_t(47) * 64 + 63) * 4 + 3] = 254;  // the very last pixel
  const struct {
    const Image* image;
    uint8_t colourType;  // IHDR byte 25: 2 RGB, 6 RGBA
  } cases[] = {{&opaque, 2}, {&oneTranslucent, 6}};
  for (const auto& c : cases) {
    const auto png = ImageCodec::EncodePng(*c.image);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], c.colourType);
    // For the RGB file this also shows that the decoder puts the missing alpha back as 255.
    EXPECT_EQ(ImageCodec::Decode(png).pixels, c.image->pixels);
  }
}

// A JPEG cut short decodes with its missing rows filled in, as before; an import asks for
// the refusal instead.
TEST(ImageCodec, JpegCutShortIsRefusedOnlyWhenAsked) {
  const std::vector<uint8_t> whole = fixtures::EncodeJpeg(fixtures::PhotoLike(96, 96, 1), 90);
  // Multiplying before dividing keeps the cut at two thirds; 2 / 3 on its own would be 0 in
  // integers.
  const std::vector<uint8_t> jpeg(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * 2 / 3));
  platform::LogCapture log(false);
  const Image patched = ImageCodec::Decode(jpeg);
  EXPECT_EQ(patched.width, 96);
  EXPECT_TRUE(ImageCodec::Decode(jpeg, true).Empty());
  // The capture spans both decodes, so a single line means the lenient one filled the rows in
  // without logging.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("damaged or ends early"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(ImageCodec::Decode(whole, true).width, 96);
}
