// Drawings rasterized on the CPU: coverage, blending and the bands the samples are held in.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vector/SoftwareRaster.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

// One geometry of the given triangles, in view-box units.
VectorGeometry Triangles(std::vector<Vec2> vertices, std::vector<uint32_t> indices, Color color) {
  VectorGeometry g;
  g.vertices = std::move(vertices);
  g.indices = std::move(indices);
  g.color = color;
  return g;
}

const uint8_t* Pixel(const RgbaImage& image, int x, int y) { return image.At(x, y); }

}  // namespace

TEST(SoftwareRaster, TrianglesSharingAnEdgeCoverItOnce) {
  // A translucent square of two triangles (diagonal through sample centres) and a fan of
  // four around its centre: a sample counted twice would show darker along the seams.
  const Color half(1, 0, 0, 0.5f);
  const std::vector<VectorGeometry> drawings[] = {
      {Triangles({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {0, 1, 2, 0, 2, 3}, half)},
      {Triangles({{0, 0}, {64, 0}, {64, 64}, {0, 64}, {32, 32}}, {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}, half)},
  };
  for (const auto& geometry : drawings) {
    const RgbaImage image = RasterizeVectorGeometry(geometry, Rect{0, 0, 64, 64}, 64, 64);
    ASSERT_EQ(image.width, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint8_t* p = Pixel(image, x, y);
        ASSERT_NEAR(p[3], 128, 1) << x << "," << y;
        ASSERT_EQ(p[0], 255) << x << "," << y;
        ASSERT_EQ(p[1], 0) << x << "," << y;
      }
  }
}

TEST(SoftwareRaster, EdgesAreAntialiasedAndTheRestIsBackground) {
  // The left half of the view box covered: the column across the edge at x = 31.5 (pixel
  // 31 half covered, its samples at 31.25 and 31.75), everything right of it background.
  const std::vector<VectorGeometry> geometry = {
      Triangles({{0, 0}, {31.5f, 0}, {31.5f, 64}, {0, 64}}, {0, 1, 2, 0, 2, 3}, Color(0, 0, 1, 1))};
  const RgbaImage image = RasterizeVectorGeometry(geometry, Rect{0, 0, 64, 64}, 64, 64, Color(1, 1, 1, 1));
  EXPECT_EQ(Pixel(image, 10, 20)[2], 255);
  EXPECT_EQ(Pixel(image, 10, 20)[0], 0);
  EXPECT_NEAR(Pixel(image, 31, 20)[0], 128, 1);
  EXPECT_EQ(Pixel(image, 40, 20)[0], 255);
  EXPECT_EQ(Pixel(image, 40, 20)[3], 255);
  // Nothing at all is the background.
  const RgbaImage empty = RasterizeVectorGeometry({}, Rect{0, 0, 64, 64}, 3, 2);
  ASSERT_EQ(empty.pixels.size(), 3u * 2u * 4u);
  for (uint8_t v : empty.pixels) EXPECT_EQ(v, 0);
}

TEST(SoftwareRaster, AWidePictureDrawnInBandsHasNoSeams) {
  // 4,100 pixels across holds about a thousand sample rows a band: this picture takes two.
  const std::vector<VectorGeometry> geometry = {
      Triangles({{0, 0}, {4100, 0}, {4100, 600}, {0, 600}}, {0, 1, 2, 0, 2, 3}, Color(0, 1, 0, 1)),
      // A diagonal across the band boundary, so that both bands cut triangles.
      Triangles({{0, 600}, {4100, 0}, {4100, 600}}, {0, 1, 2}, Color(1, 0, 0, 1))};
  const RgbaImage image = RasterizeVectorGeometry(geometry, Rect{0, 0, 4100, 600}, 4100, 600);
  // Covered everywhere; red grows to the right and downwards, with no step back at the seam.
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 4100; ++x) {
      const uint8_t* p = Pixel(image, x, y);
      ASSERT_EQ(p[3], 255) << x << "," << y;
      ASSERT_GE(p[0], Pixel(image, std::max(x - 1, 0), y)[0]) << x << "," << y;
      ASSERT_GE(p[0], Pixel(image, x, std::max(y - 1, 0))[0]) << x << "," << y;
    }
  EXPECT_EQ(Pixel(image, 4099, 300)[0], 255);
  EXPECT_EQ(Pixel(image, 0, 300)[0], 0);
}

TEST(SoftwareRaster, GradientsAreSampledFromTheAtlas) {
  const VectorScene scene = ParseSvg(
      R"x(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 10"><defs><linearGradient id="g">)x"
      R"x(<stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs>)x"
      R"x(<rect width="100" height="10" fill="url(#g)"/></svg>)x");
  ASSERT_TRUE(scene.Ok()) << scene.error;
  const RgbaImage image = RasterizeVectorGeometry(TessellateScene(*scene.root, TessellationOptions::High()),
                                                  scene.viewport, 100, 10);
  // Left dark, right light, rising on the way.
  EXPECT_LT(Pixel(image, 1, 5)[0], 10);
  EXPECT_GT(Pixel(image, 98, 5)[0], 245);
  EXPECT_NEAR(Pixel(image, 50, 5)[0], 128, 4);
  for (int x = 1; x < 100; ++x) EXPECT_GE(Pixel(image, x, 5)[0], Pixel(image, x - 1, 5)[0]) << x;
}
