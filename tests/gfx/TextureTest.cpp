#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/gfx/Texture.h"
#include "platform/io/ImageCodec.h"

namespace platform {
namespace {

// Row 0 of a texture is its bottom; image files start at the top. A flip lost on either
// way would turn every thumbnail upside down.
TEST(TextureTest, PngKeepsTheTopRowOnTop) {
  Texture t(3, 2);
  t.SetPixel(0, 0, Color32(255, 0, 0, 255));  // bottom-left
  t.SetPixel(2, 1, Color32(0, 0, 255, 128));  // top-right
  std::vector<uint8_t> png = t.EncodeToPNG();
  Image image = ImageCodec::DecodePng(png);
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  const uint8_t* topRight = &image.pixels[(0 * 3 + 2) * 4];
  const uint8_t* bottomLeft = &image.pixels[(1 * 3 + 0) * 4];
  EXPECT_EQ(topRight[2], 255);
  EXPECT_EQ(topRight[3], 128);
  EXPECT_EQ(bottomLeft[0], 255);

  Texture back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.Width(), 3);
  EXPECT_EQ(back.GetPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(back.GetPixel(2, 1), Color32(0, 0, 255, 128));

  // Without alpha every pixel is opaque.
  Image opaque = ImageCodec::DecodePng(t.EncodeToPNG(false));
  ASSERT_EQ(opaque.width, 3);
  for (size_t i = 3; i < opaque.pixels.size(); i += 4) EXPECT_EQ(opaque.pixels[i], 255);
}

TEST(TextureTest, BadBytesAndWrongSizesLeaveThePictureAlone) {
  LogCapture log(false);
  Texture t(2, 2);
  t.SetPixel(1, 1, Color32(1, 2, 3, 4));
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
  EXPECT_FALSE(t.LoadImage(junk));
  EXPECT_FALSE(t.LoadImage({}));
  std::vector<Color32> three(3);
  t.SetPixels(three);
  EXPECT_EQ(t.Width(), 2);
  EXPECT_EQ(t.GetPixel(1, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(t.GetPixel(5, -3), t.GetPixel(1, 0)) << "outside reads the nearest edge pixel";
  EXPECT_GE(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace platform
