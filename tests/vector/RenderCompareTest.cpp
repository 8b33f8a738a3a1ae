// Tessellations of the fixture drawings against rsvg-convert's rendering of the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestRaster.h"
#include "platform/io/IO.h"

using namespace platform;
using namespace vectortest;

namespace {

// Width and height in pixels of both pictures, so that they can be compared index by index.
constexpr int SIZE = 512;

// A file that can't be read becomes empty text. The qualified call reaches the platform's
// function, not this wrapper of the same name.
std::string ReadFile(const std::filesystem::path& path) { return platform::ReadFile(path).value_or(""); }

// Squared distance over red, green and blue, without alpha: 0 for equal colours, 3 between black
// and white.
float Distance2(const Color& a, const Color& b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// Index of the palette colour nearest to c, or -1 when none is within maxDistance2. An
// antialiased edge pixel of rsvg goes to the colour that covers most of it.
int Classify(const Color& c, const std::vector<Color>& palette, float maxDistance2 = 3) {
  int best = -1;
  float bestD = maxDistance2;
  for (size_t i = 0; i < palette.size(); ++i) {
    const float d = Distance2(c, palette[i]);
    // The strict comparison keeps the earlier entry on a tie and excludes the limit itself: black
    // against a palette of white alone is at exactly 3 and gives -1.
    if (d < bestD) best = int(i), bestD = d;
  }
  return best;
}

struct Rendered {
  Raster ours{SIZE, SIZE, Color::White()};
  Raster reference{SIZE, SIZE, Color::White()};
  std::vector<VectorGeometry> geometry;
};

// Uses EXPECT throughout because gtest's ASSERT macros need a function returning void. After a
// parse error the geometry stays empty, which callers must check before they compare pixels.
Rendered Render(const std::string& name) {
  Rendered r;
  const std::filesystem::path source = std::filesystem::path(HF_TEST_SOURCE_DIR) / "tests/vector/fixtures" / name;
  const std::filesystem::path outDir = std::filesystem::path(HF_TEST_BINARY_DIR) / "vector_rsvg";
  std::filesystem::create_directories(outDir);
  const std::filesystem::path png = outDir / (name + ".png");
  const std::string command = "rsvg-convert -w " + std::to_string(SIZE) + " -h " + std::to_string(SIZE) + " '" +
                              source.string() + "' -o '" + png.string() + "'";
  // std::system waits for the command to end, so the PNG is written before it is read.
  EXPECT_EQ(std::system(command.c_str()), 0) << "rsvg-convert (librsvg2-bin) must be installed: " << command;
  EXPECT_TRUE(ReadPng(png.string(), r.reference)) << png;
  const VectorScene scene = ParseSvg(ReadFile(source));
  EXPECT_TRUE(scene.Ok()) << scene.error;
  if (!scene.Ok()) return r;
  r.geometry = TessellateScene(*scene.root, TessellationOptions::High());
  // Moves the viewport's corner to pixel (0, 0) and scales by its width: a viewport 256 wide is
  // drawn at 2 pixels per unit.
  Rasterize(r.geometry, {scene.viewport.x, scene.viewport.y}, SIZE / scene.viewport.width, r.ours);
  return r;
}

// For each solid colour of the drawing: intersection over union of the pixels of that colour.
void ExpectSolidColoursMatch(const std::string& name) {
  Rendered r = Render(name);
  ASSERT_FALSE(r.geometry.empty());
  // White comes first as the background, so unpainted pixels have a class of their own and the
  // comparison starts at index 1.
  std::vector<Color> palette{Color::White()};
  // Gradients have no single colour to look for. The limit of 1e-4 is squared, so colours less
  // than 0.01 apart share an entry, and a white fill counts as background.
  for (const VectorGeometry& g : r.geometry)
    if (!g.gradient && Classify(g.color, palette, 1e-4f) < 0) palette.push_back(g.color);
  for (size_t k = 1; k < palette.size(); ++k) {
    size_t both = 0, either = 0;
    for (size_t i = 0; i < r.ours.pixels.size(); ++i) {
      const bool a = Classify(r.ours.pixels[i], palette) == int(k);
      const bool b = Classify(r.reference.pixels[i], palette) == int(k);
      both += a && b;
      either += a || b;
    }
    // A colour found in neither picture fails here, before it becomes a division by zero.
    ASSERT_GT(either, 0u);
    // With 990 shared pixels out of 1000 in either picture the ratio is 0.99, which passes; 970
    // would fail.
    const double iou = double(both) / double(either);
    EXPECT_GE(iou, 0.98) << name << " colour " << k << " (" << palette[k].r << ", " << palette[k].g << ", "
                         << palette[k].b << ")";
  }
}

}  // namespace

class SolidFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(SolidFixture, EachFillColourCoversWhatRsvgCovers) { ExpectSolidColoursMatch(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Fixtures, SolidFixture,
                         ::testing::Values("arcs.svg", "shapes.svg", "transforms.svg", "evenodd.svg", "star.svg",
                                           "strokes.svg"),
                         [](const auto& test) {
                           // Test names can't contain a dot, so "arcs.svg" becomes "arcs".
                           return std::string(test.param).substr(0, std::string(test.param).find('.'));
                         });

// Gradients: the covered area matches, and the colours inside agree pixel by pixel.
TEST(RenderCompare, LinearAndRadialGradientsMatchRsvg) {
  Rendered r = Render("gradients.svg");
  ASSERT_EQ(r.geometry.size(), 4u);
  size_t both = 0, either = 0, compared = 0;
  double error = 0;
  // Leaves out the outermost pixels so that the neighbours read below exist.
  for (int y = 1; y + 1 < SIZE; ++y) {
    for (int x = 1; x + 1 < SIZE; ++x) {
      // Covered means more than about 0.03 away from white, so the palest parts of a gradient
      // count as background in both pictures.
      const bool a = Distance2(r.ours.At(x, y), Color::White()) > 0.001f;
      const bool b = Distance2(r.reference.At(x, y), Color::White()) > 0.001f;
      both += a && b;
      either += a || b;
      // Away from edges, where rsvg blends with the background.
      bool interior = a && b;
      // d takes -1 and then 1, which checks the left, upper, right and lower neighbours in the
      // reference and stops at the first uncovered one.
      for (int d = -1; d <= 1 && interior; d += 2)
        interior = Distance2(r.reference.At(x + d, y), Color::White()) > 0.001f &&
                   Distance2(r.reference.At(x, y + d), Color::White()) > 0.001f;
      if (interior) {
        // Dividing by 3 gives the root mean square over the channels: a difference of 0.03 in one
        // channel alone counts as about 0.017.
        error += std::sqrt(Distance2(r.ours.At(x, y), r.reference.At(x, y)) / 3);
        ++compared;
      }
    }
  }
  EXPECT_GE(double(both) / double(either), 0.98);
  ASSERT_GT(compared, 0u);
  EXPECT_LT(error / compared, 0.02) << "mean colour error per pixel";
}
