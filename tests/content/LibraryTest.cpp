// The built-in library as the content target wrote it: every artwork passes the checker's
// library rules, imports with regions and a palette, has its preview, and is in the index.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkReader.h"
#include "platform/io/IO.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return platform::ReadFile(p).value_or(""); }

// The library of this build, or the one named by HUEFILL_LIBRARY_DIR (a resources folder):
// the sanitizer build does not generate one and checks the release build's instead.
fs::path ArtworksFolder() {
  const char* dir = std::getenv("HUEFILL_LIBRARY_DIR");
  return (dir && *dir ? fs::path(dir) : fs::path(HF_TEST_BINARY_DIR) / "resources") / "Artworks";
}

// The inspector to run: HUEFILL_TOOL (a faster build of it) or this build's own.
std::string InspectTool() {
  const char* tool = std::getenv("HUEFILL_TOOL");
  return tool && *tool ? tool : HF_TOOL_PATH;
}

std::string RunCapture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (pclose(pipe) != 0) out.clear();
  }
  return out;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<fs::path> AllArtworks(const fs::path& artworks) {
  std::vector<fs::path> out;
  for (const auto& folder : fs::directory_iterator(artworks))
    if (folder.is_directory())
      for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().extension() == ".svg") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BuiltLibrary, EveryArtworkChecksAndImports) {
  const fs::path artworks = ArtworksFolder();
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const auto categories = nlohmann::json::parse(Read(artworks / "Categories.json"))["Categories"];
  ASSERT_GE(categories.size(), 8u);  // "All" and at least seven folders
  EXPECT_EQ(categories[0], "All");
  std::vector<fs::path> files;
  for (size_t c = 1; c < categories.size(); ++c)
    for (const auto& entry : fs::directory_iterator(artworks / categories[c].get<std::string>()))
      if (entry.path().extension() == ".svg") files.push_back(entry.path());
  const size_t total = files.size();
  // The library rules measure every region's geometry: the artworks are checked side by side.
  auto checkOne = [](const fs::path& file) {
    std::vector<std::string> problems;
    const std::string id = file.stem().string();
    const std::string text = Read(file);
    for (const auto& problem : artwork::CheckArtwork(text, id, artwork::CheckRules::Library))
      problems.push_back(id + ": " + problem);
    const auto art = artwork::ReadCompiledArtwork(text, id);
    if (!art.error.empty()) return std::vector<std::string>{id + ": " + art.error};
    std::vector<int> perColour(art.palette.size());
    for (const auto& r : art.regions)
      if (r.colorId >= 0) ++perColour[static_cast<size_t>(r.colorId)];
    for (size_t k = 0; k < perColour.size(); ++k)
      if (perColour[k] == 0) problems.push_back(id + ": colour " + std::to_string(k) + " has no region");
    if (!fs::exists(file.parent_path() / "NonColored" / (id + ".png"))) problems.push_back(id + ": no preview");
    return problems;
  };
  std::vector<std::vector<std::string>> found(files.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers(std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 2, 8));
  for (std::thread& w : workers)
    w = std::thread([&] {
      for (size_t i; (i = next++) < files.size();) found[i] = checkOne(files[i]);
    });
  for (std::thread& w : workers) w.join();
  for (const auto& problems : found)
    for (const auto& p : problems) ADD_FAILURE() << p;
  // The plain emoji (fewer than 12 regions or 3 colours) are left out.
  EXPECT_GE(total, 120u);
}

// The index in the categories file lists every artwork of each folder once, easy to hard,
// with a tier the gallery can show.
TEST(BuiltLibrary, IndexListsEachCategoryFromEasyToHard) {
  const fs::path artworks = ArtworksFolder();
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const auto index = nlohmann::json::parse(Read(artworks / "Categories.json"))["Artworks"];
  ASSERT_TRUE(index.is_object());
  const std::vector<std::string> tiers = {"easy", "medium", "hard", "expert"};
  for (const auto& [category, list] : index.items()) {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(artworks / category)) files += entry.path().extension() == ".svg";
    EXPECT_EQ(list.size(), files) << category;
    long previous = 0;
    for (const auto& artwork : list) {
      const std::string id = artwork["id"];
      EXPECT_TRUE(fs::exists(artworks / category / (id + ".svg"))) << id;
      const long tier = std::find(tiers.begin(), tiers.end(), artwork["tier"].get<std::string>()) - tiers.begin();
      EXPECT_LT(tier, 4) << id;
      EXPECT_GE(tier, previous) << id << " is listed after a harder artwork";
      EXPECT_GE(artwork["regions"].get<int>(), 12) << id;
      previous = tier;
    }
  }
}

// The size the library holds to, and special artworks (a picture shown through the filled
// regions) in several categories, each carrying a 512 × 512 PNG picture.
TEST(BuiltLibrary, HoldsEnoughArtworksAndSpecialOnesAcrossCategories) {
  const fs::path artworks = ArtworksFolder();
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const std::vector<fs::path> files = AllArtworks(artworks);
  EXPECT_GE(files.size(), 800u);
  std::set<std::string> specialCategories;
  size_t specials = 0;
  for (const fs::path& file : files) {
    if (file.stem().string().find("_special") == std::string::npos) continue;
    ++specials;
    specialCategories.insert(file.parent_path().filename().string());
    // The third line carries the picture: "...base64,<PNG>"...
    std::istringstream text(Read(file));
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(text, line);
    const size_t comma = line.find(','), quote = line.find('"', comma);
    ASSERT_NE(comma, std::string::npos) << file.stem();
    const auto png = platform::Base64::Decode(line.substr(comma + 1, quote - comma - 1));
    ASSERT_TRUE(png && png->size() > 24) << file.stem();
    // PNG header: width and height as big-endian words at bytes 16 and 20.
    auto word = [&](size_t at) {
      return (uint32_t((*png)[at]) << 24) | (uint32_t((*png)[at + 1]) << 16) | (uint32_t((*png)[at + 2]) << 8) |
             uint32_t((*png)[at + 3]);
    };
    EXPECT_EQ(word(16), 512u) << file.stem();
    EXPECT_EQ(word(20), 512u) << file.stem();
  }
  EXPECT_GE(specials, 10u);
  EXPECT_GE(specialCategories.size(), 4u);
}

// Detailed artworks, by the index's region counts: many of 100 and of 500 regions and more, and
// many figurative ones (animals, plants, people, places: not patterns) of 200 and more.
TEST(BuiltLibrary, HoldsDetailedAndFigurativeArtworks) {
  const fs::path artworks = ArtworksFolder();
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const auto index = nlohmann::json::parse(Read(artworks / "Categories.json"))["Artworks"];
  const std::set<std::string> figurative = {"Animals & Nature", "Flowers", "People", "Landscapes", "Travel & Places"};
  size_t hundred = 0, fiveHundred = 0, figures = 0;
  for (const auto& [category, list] : index.items())
    for (const auto& artwork : list) {
      const int regions = artwork["regions"].get<int>();
      hundred += regions >= 100;
      fiveHundred += regions >= 500;
      figures += regions >= 200 && figurative.contains(category);
    }
  EXPECT_GE(hundred, 300u);
  EXPECT_GE(fiveHundred, 100u);
  EXPECT_GE(figures, 150u);
}

// The game's own import (through `artwork inspect`) agrees with the document rules on every
// artwork: same palette, same regions with the same colour ids, and it never fails.
TEST(BuiltLibrary, EveryArtworkImportsInTheGame) {
  const fs::path artworks = ArtworksFolder();
  if (!fs::exists(artworks / "Categories.json")) GTEST_SKIP() << "no library in this build (build the content target)";
  const std::vector<fs::path> files = AllArtworks(artworks);
  ASSERT_FALSE(files.empty());
  const std::string tool = InspectTool();
  auto inspectOne = [&](const fs::path& file) -> std::string {
    const std::string id = file.stem().string();
    const std::string json = RunCapture(Quote(tool) + " artwork inspect " + Quote(file.string()) + " 2>/dev/null");
    if (json.empty()) return id + ": inspect failed";
    const auto report = nlohmann::json::parse(json, nullptr, false);
    if (report.is_discarded()) return id + ": inspect printed no JSON";
    const auto art = artwork::ReadCompiledArtwork(Read(file), id);
    if (report["palette"].size() != art.palette.size()) return id + ": palette size differs";
    if (report["regions"].size() != art.regions.size()) return id + ": region count differs";
    for (size_t i = 0; i < art.regions.size(); ++i)
      if (report["regions"][i]["baseColorID"].get<int>() != art.regions[i].colorId)
        return id + ": colour id of region " + std::to_string(i) + " differs";
    return {};
  };
  const size_t workers = std::max(2u, std::thread::hardware_concurrency());
  for (size_t start = 0; start < files.size(); start += workers) {
    std::vector<std::future<std::string>> batch;
    for (size_t i = start; i < std::min(files.size(), start + workers); ++i)
      batch.push_back(std::async(std::launch::async, inspectOne, files[i]));
    for (auto& f : batch)
      if (std::string problem = f.get(); !problem.empty()) ADD_FAILURE() << problem;
  }
}

}  // namespace
