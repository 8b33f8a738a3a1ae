// Renders SVG files through the game's renderer and compares them with rsvg-convert.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GfxFixture.h"
#include "platform/io/IO.h"
#include "platform/io/ImageCodec.h"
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

TEST_P(SvgPixelTest, MatchesRsvgConvert) {
  std::string path = std::string(HF_TEST_SOURCE_DIR) + "/tests/gfx/data/" + GetParam();
  std::vector<Color32> expected = Reference(path);
  if (expected.empty()) GTEST_SKIP() << "rsvg-convert is not installed";
  VectorScene scene = ParseSvg(ReadText(path));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  auto picture = RenderVectorScene(scene, SIZE, SIZE, TessellationOptions::High(), Color(1, 1, 1, 1));
  ASSERT_TRUE(picture);
  // Compare over white: edges may differ by antialiasing, areas must not.
  auto overWhite = [](Color32 c) {
    auto ch = [&](uint8_t v) { return (v * c.a + 255 * (255 - c.a)) / 255; };
    return std::array<int, 3>{ch(c.r), ch(c.g), ch(c.b)};
  };
  int bad = 0;
  double total = 0;
  for (int i = 0; i < SIZE * SIZE; ++i) {
    auto a = overWhite(picture->Pixels()[static_cast<size_t>(i)]), b = overWhite(expected[static_cast<size_t>(i)]);
    int worst = 0;
    for (int k = 0; k < 3; ++k) {
      worst = std::max(worst, std::abs(a[k] - b[k]));
      total += std::abs(a[k] - b[k]);
    }
    if (worst > 40) ++bad;
  }
  EXPECT_LT(bad, SIZE * SIZE / 50) << "pixels far from the reference";
  EXPECT_LT(total / (SIZE * SIZE * 3), 4.0) << "mean difference per channel";
}

INSTANTIATE_TEST_SUITE_P(Files, SvgPixelTest, ::testing::Values("shapes.svg", "gradients.svg"));

}  // namespace
}  // namespace platform::testing
