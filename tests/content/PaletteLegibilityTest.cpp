// Every palette colour of the built library: the number drawn on its palette disc is legible,
// and the highlight of regions still to fill never passes for one of the artwork's colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "artwork/ArtworkReader.h"
#include "artwork/ArtworkText.h"
#include "core/ColorContrast.h"

namespace {

namespace fs = std::filesystem;
using platform::Color;

// A set, non-empty HUEFILL_LIBRARY_DIR wins over the build's resources folder. "Artworks" is
// appended either way, so the variable names the parent folder.
fs::path ArtworksFolder() {
  const char* dir = std::getenv("HUEFILL_LIBRARY_DIR");
  return (dir && *dir ? fs::path(dir) : fs::path(HF_TEST_BINARY_DIR) / "resources") / "Artworks";
}

std::string Read(const fs::path& p) {
  // Binary mode keeps the bytes unchanged. A file that fails to open gives an empty string here,
  // not an error.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PaletteLegibility, ReadableOnPicksTheStrongerOfBlackAndWhite) {
  struct Case {
    Color background, expected;
  };
  // Middle grey is the telling case: by the WCAG formula 0.5 has a luminance of about 0.21, which
  // gives black about 5.3 to 1 and white only 4.0.
  for (const Case& c : {Case{{0.7f, 0.1f, 0.1f, 1}, Color::White()}, Case{{0.5f, 0.5f, 0.5f, 1}, Color::Black()},
                        Case{{0.18f, 0.18f, 0.18f, 1}, Color::White()}, Case{{1, 1, 0.4f, 1}, Color::Black()}}) {
    EXPECT_EQ(ColorContrast::ReadableOn(c.background), c.expected)
        << c.background.r << " " << c.background.g << " " << c.background.b;
  }
  EXPECT_NEAR(ColorContrast::Ratio(Color::Black(), Color::White()), 21.0f, 1e-3f);
}

TEST(PaletteLegibility, HighlightKeepsAwayFromThePalettesGreys) {
  const Color preferred{0.5822f, 0.5822f, 0.5822f, 1};
  EXPECT_EQ(ColorContrast::HighlightFor({{1, 0, 0, 1}, {0, 0, 1, 1}}, preferred), preferred) << "no grey near it";
  // The preferred grey is 148.5 on the 255 scale and the first of these is 147.9, so it has to be
  // given up for another.
  const std::vector<Color> greys{{0.58f, 0.58f, 0.58f, 1}, {0.62f, 0.62f, 0.62f, 1}, {0.5f, 0.5f, 0.5f, 1}};
  const Color chosen = ColorContrast::HighlightFor(greys, preferred);
  for (const Color& g : greys) EXPECT_GE(ColorContrast::ChannelDistance(chosen, g), 40.0f / 255.0f) << chosen.r;
}

TEST(PaletteLegibility, EveryLibraryColourGetsALegibleNumberAndADistinctHighlight) {
  const fs::path artworks = ArtworksFolder();
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const Color preferred{0.5822f, 0.5822f, 0.5822f, 1};
  size_t colours = 0;
  for (const auto& folder : fs::directory_iterator(artworks)) {
    if (!folder.is_directory()) continue;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().extension() != ".svg") continue;
      const std::string id = entry.path().stem().string();
      const auto art = artwork::ReadCompiledArtwork(Read(entry.path()), id);
      const Color highlight = ColorContrast::HighlightFor(art.palette, preferred);
      for (const Color& c : art.palette) {
        ++colours;
        // This bound can be met for any opaque colour: its ratios to black and to white multiply
        // to 21, so the larger is at least 4.58.
        EXPECT_GE(ColorContrast::Ratio(c, ColorContrast::ReadableOn(c)), 4.5f) << id << " " << artwork::ColorHex(c);
        // 25 levels of 255 is where a grey starts to pass for the highlight.
        EXPECT_GT(ColorContrast::ChannelDistance(c, highlight), 25.0f / 255.0f)
            << id << ": highlight " << artwork::ColorHex(highlight) << " beside " << artwork::ColorHex(c);
      }
    }
  }
  // Without this count, a library whose folders hold no artworks would pass with nothing checked.
  EXPECT_GT(colours, 1000u);
}

}  // namespace
