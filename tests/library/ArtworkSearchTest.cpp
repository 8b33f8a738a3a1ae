// Titles made from artwork ids, and the search that matches them and the category words.
#include "library/ArtworkSearch.h"

#include <gtest/gtest.h>

#include "core/HDWallpaper.h"

namespace {

using namespace artwork_search;

TEST(ArtworkSearchTest, TitlesFromIds) {
  // A pack prefix such as "noto" goes when something follows it, while "mandala" and "glass" stay
  // as part of the title. Numbers lose their leading zeros, with 00 becoming 0, but "1F380" is
  // left alone. The tail from "~" is cut unless the id would then be empty.
  const std::pair<const char*, const char*> cases[] = {
      {"noto_teddy_bear", "Teddy bear"},
      {"mandala_03", "Mandala 3"},
      {"glass_10", "Glass 10"},
      {"landscape_00", "Landscape 0"},
      {"three", "Three"},
      {"noto_", "Noto"},
      {"openmoji_1F380", "1F380"},
      {"noto_fireworks_special", "Fireworks special"},
      {"a__b", "A b"},
      {"my_cat-photo~1a2b3c4d", "My cat photo"},
      {"~1a2b3c4d", "~1a2b3c4d"},
      {"", ""},
  };
  for (const auto& [id, title] : cases) EXPECT_EQ(TitleFromId(id), title) << id;
}

TEST(ArtworkSearchTest, FoldingTakesCaseAndAccentsOff) {
  EXPECT_EQ(Fold("Crème BRÛLÉE"), "creme brulee");
  // Some letters fold to two, Œ to "oe" and ß to "ss", so folded text can differ in length from
  // its source and offsets do not carry over.
  EXPECT_EQ(Fold("Œuvre Straße Łódź Ångström"), "oeuvre strasse lodz angstrom");
  // 0xC3 opens a two-byte UTF-8 sequence whose second byte is absent; folding must not read past
  // the end to find it.
  EXPECT_EQ(Fold("日本 \xC3"), "日本 \xC3") << "other scripts and a cut sequence stay as they are";
}

TEST(ArtworkSearchTest, EveryTypedWordStartsAWordOfTheTitleOrCategory) {
  struct Case {
    const char* query;
    bool match;
  };
  // Title "Crème brûlée" in "Food & Drink".
  const Case cases[] = {
      {"", true},           {"   ", true},  {"creme", true},        {"BRU", true},
      {"brûlée crè", true}, {"food", true}, {"drink creme", true},  {"rule", false},
      {"creme tea", false}, {"&", true},    {"crème-brûlée", true}, {"x", false},
  };
  // All typed words must match, in any order and from either text: "drink creme" takes one from
  // each, while "creme tea" fails on "tea". "rule" is inside "brulee" but does not start it, so it
  // fails.
  for (const Case& c : cases) EXPECT_EQ(Matches(c.query, "Crème brûlée", "Food & Drink"), c.match) << c.query;
}

TEST(ArtworkSearchTest, FilterKeepsTheOrderAndReadsTheCategoryFromTheResourcePath) {
  // The category is written nowhere but in the folder part of svgResource, so a match on it has to
  // come from the path.
  const auto record = [](const char* id, const std::string& category) {
    HDWallpaper r;
    r.id = id;
    r.svgResource = "Artworks/" + category + "/" + id + ".svg";
    return r;
  };
  HDWallpaper bear = record("noto_teddy_bear", "Objects");
  HDWallpaper cat = record("noto_cat_face", "Animals & Nature");
  HDWallpaper mandala = record("mandala_03", "Mandalas");
  // The null entry must be skipped, both by the blank query that returns everything else and by
  // the searches.
  const std::vector<HDWallpaper*> all = {&bear, &cat, nullptr, &mandala};
  EXPECT_EQ(Filter(all, ""), (std::vector<HDWallpaper*>{&bear, &cat, &mandala})) << "a blank query shows all";
  EXPECT_EQ(Filter(all, "cat"), std::vector<HDWallpaper*>{&cat});
  EXPECT_TRUE(Filter(all, "noto").empty()) << "the pack prefix is not part of the title";
  EXPECT_EQ(Filter(all, "animals"), std::vector<HDWallpaper*>{&cat});
  // The query fits the title "Mandala 3"; the id itself has "03".
  EXPECT_EQ(Filter(all, "mandala 3"), std::vector<HDWallpaper*>{&mandala});
  EXPECT_TRUE(Filter(all, "zebra").empty());
  // A path with no folder has no category, and gives an empty string.
  EXPECT_EQ(CategoryOf("noto_teddy_bear.svg"), "");
}

}  // namespace
