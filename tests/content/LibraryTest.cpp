// The built-in library as the content target wrote it: every artwork passes the checker,
// imports with regions and a palette, and has its preview.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/artwork/ArtworkChecker.h"
#include "tools/artwork/ArtworkReader.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BuiltLibrary, EveryArtworkChecksAndImports) {
  const fs::path artworks = fs::path(HF_TEST_BINARY_DIR) / "resources" / "Artworks";
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const auto categories = nlohmann::json::parse(Read(artworks / "Categories.json"))["Categories"];
  ASSERT_GE(categories.size(), 8u);  // "All" and at least seven folders
  EXPECT_EQ(categories[0], "All");
  size_t total = 0;
  for (size_t c = 1; c < categories.size(); ++c) {
    const fs::path folder = artworks / categories[c].get<std::string>();
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".svg") continue;
      ++total;
      const std::string id = entry.path().stem().string();
      const std::string text = Read(entry.path());
      for (const auto& problem : artwork::CheckArtwork(text, id)) ADD_FAILURE() << id << ": " << problem;
      const auto art = artwork::ReadCompiledArtwork(text, id);
      ASSERT_TRUE(art.error.empty()) << id << ": " << art.error;
      std::vector<int> perColour(art.palette.size());
      for (const auto& r : art.regions)
        if (r.colorId >= 0) ++perColour[static_cast<size_t>(r.colorId)];
      for (size_t k = 0; k < perColour.size(); ++k) EXPECT_GT(perColour[k], 0) << id << " colour " << k;
      EXPECT_TRUE(fs::exists(folder / "NonColored" / (id + ".png"))) << id;
    }
  }
  EXPECT_GE(total, 600u);
}

}  // namespace
