// Renders SVG files through the game's renderer and the CPU raster, and compares them with
// rsvg-convert and with each other.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GfxFixture.h"
#include "platform/io/IO.h"
#include "platform/io/ImageCodec.h"
#include "platform/vector/SoftwareRaster.h"
#include "platform/vector/Vector.h"

namespace platform::testing {
namespace {

constexpr int SIZE = 128;

std::string ReadText(const std::string& path) { return platform::ReadFile(path).value_or(""); }

// rsvg-convert's picture, bottom row first like a texture; empty when the tool is missing.
std::vector<Color32> Reference(const std::string& svg) {
  // One file per drawing: ctest runs the drawings side by side.
  std::string out = std::string(HF_TEST_BINARY_DIR) + "/gfx_reference_" + std::filesystem::path(svg).stem().string() +
                    ".png";
  std::string command = "rsvg-convert -w " + std::to_string(SIZE) + " -h " + std::to_string(SIZE) + " '" + svg +
                        "' -o '" + out + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  std::string bytes = ReadText(out);
  Image image = ImageCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (image.width != SIZE || image.height != SIZE) return {};
  std::vector<Color32> pixels(SIZE * SIZE);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(SIZE - 1 - y) * SIZE + x) * 4];
      pixels[static_cast<size_t>(y) * SIZE + x] = Color32(p[0], p[1], p[2], p[3]);
    }
  return pixels;
}

class SvgPixelTest : public GfxTest, public ::testing::WithParamInterface<const char*> {};

// Over white: edges may differ by antialiasing, areas must not.
std::array<int, 3> OverWhite(Color32 c) {
  auto ch = [&](uint8_t v) { return (v * c.a + 255 * (255 - c.a)) / 255; };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

struct Difference {
  int far = 0;      // pixels with a channel more than `limit` away
  double mean = 0;  // per channel
};

Difference Compare(const std::vector<Color32>& a, const std::vector<Color32>& b, int limit) {
  Difference d;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto x = OverWhite(a[i]), y = OverWhite(b[i]);
    int worst = 0;
    for (int k = 0; k < 3; ++k) {
      worst = std::max(worst, std::abs(x[k] - y[k]));
      d.mean += std::abs(x[k] - y[k]);
    }
    if (worst > limit) ++d.far;
  }
  d.mean /= static_cast<double>(a.size() * 3);
  return d;
}

// The CPU raster's rows top first, as a texture's pixels (bottom row first).
std::vector<Color32> BottomUp(const RgbaImage& image) {
  std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, image.height - 1 - y);
      pixels[static_cast<size_t>(y) * image.width + x] = Color32(p[0], p[1], p[2], p[3]);
    }
  return pixels;
}

TEST_P(SvgPixelTest, MatchesRsvgConvert) {
  std::string path = std::string(HF_TEST_SOURCE_DIR) + "/tests/gfx/data/" + GetParam();
  std::vector<Color32> expected = Reference(path);
  if (expected.empty()) GTEST_SKIP() << "rsvg-convert is not installed";
  VectorScene scene = ParseSvg(ReadText(path));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  auto picture = RenderVectorScene(scene, SIZE, SIZE, TessellationOptions::High(), Color(1, 1, 1, 1));
  ASSERT_TRUE(picture);
  const Difference d = Compare(picture->Pixels(), expected, 40);
  EXPECT_LT(d.far, SIZE * SIZE / 50) << "pixels far from the reference";
  EXPECT_LT(d.mean, 4.0) << "mean difference per channel";
}

TEST_P(SvgPixelTest, TheCpuRasterMatchesTheGameRendererAndRsvgConvert) {
  std::string path = std::string(HF_TEST_SOURCE_DIR) + "/tests/gfx/data/" + GetParam();
  VectorScene scene = ParseSvg(ReadText(path));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  const std::vector<VectorGeometry> geometry = TessellateForDrawing(*scene.root, TessellationOptions::High());
  auto drawn = RenderVectorGeometry(geometry, scene.viewport, SIZE, SIZE);
  ASSERT_TRUE(drawn);
  const std::vector<Color32> raster = BottomUp(RasterizeVectorGeometry(geometry, scene.viewport, SIZE, SIZE));
  ASSERT_EQ(raster.size(), drawn->Pixels().size());
  // The same samples of the same mesh: only a sample on an edge may go the other way (a
  // quarter of a pixel's coverage).
  const Difference same = Compare(raster, drawn->Pixels(), 70);
  EXPECT_EQ(same.far, 0);
  EXPECT_LT(same.mean, 0.3);
  int alphaOff = 0;
  for (size_t i = 0; i < raster.size(); ++i) alphaOff += std::abs(raster[i].a - drawn->Pixels()[i].a) > 2;
  EXPECT_LT(alphaOff, SIZE * SIZE / 100);
  const std::vector<Color32> expected = Reference(path);
  if (expected.empty()) GTEST_SKIP() << "rsvg-convert is not installed";
  const Difference reference = Compare(raster, expected, 40);
  EXPECT_LT(reference.far, SIZE * SIZE / 50) << "pixels far from the reference";
  EXPECT_LT(reference.mean, 4.0) << "mean difference per channel";
}

INSTANTIATE_TEST_SUITE_P(Files, SvgPixelTest, ::testing::Values("shapes.svg", "gradients.svg"));

}  // namespace
}  // namespace platform::testing
