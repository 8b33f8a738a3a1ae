// Swatches from a palettes file: one flat sequence in file order, RRGGBB and RRGGBBAA.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "coloring_ui/FreeColor.h"
#include "coloring_ui/FreestyleColors.h"
#include "coloring_ui/RootObject.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"
#include "platform/widgets/UIImage.h"

namespace {

using namespace platform;

// A file that cannot be read gives an empty text, so the test fails on the swatch count and not on
// an access to a missing value.
std::string Fixture(const std::string& name) {
  return platform::ReadFile(std::string(HF_TEST_SOURCE_DIR) + "/tests/coloring_ui/fixtures/" + name).value_or("");
}

TEST(FreestyleColors, TwoPalettesGiveOneFlatStripInFileOrder) {
  Engine engine;
  GameObject* root = GameObject::Create("Strip");
  GameObject* swatch = GameObject::Create("Swatch", root);
  swatch->AddComponent<UIImage>();
  swatch->AddComponent<FreeColor>();
  // The template is switched off because it serves only as the model; the swatches to be counted
  // go under Content, apart from it.
  swatch->SetActive(false);
  GameObject* into = GameObject::Create("Content", root);
  auto* colors = root->AddComponent<FreestyleColors>();
  colors->colorTemplate = swatch;
  colors->parent = into;

  EXPECT_EQ(colors->BuildSwatches(Fixture("two_palettes.json")), 7);
  ASSERT_EQ(into->ChildCount(), 7u);
  // The second entry has the same red as the first but an alpha of 128, which is 80 in
  // hexadecimal: the eight-digit form. Six-digit colours get alpha 255.
  const std::vector<Color32> expected = {{255, 0, 0, 255},   {255, 0, 0, 128}, {255, 165, 0, 255}, {0, 0, 255, 255},
                                         {0, 255, 255, 255}, {0, 128, 0, 255}, {0, 0, 0, 255}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    auto* free = into->Child(i)->GetComponent<FreeColor>();
    // Comparing as Color32 works in whole bytes, so rounding in the colour's own form cannot fail
    // the test.
    EXPECT_EQ(Color32(free->myColor), expected[i]);
    EXPECT_EQ(Color32(into->Child(i)->GetComponent<UIImage>()->GetColor()), expected[i]);
  }
}

TEST(FreestyleColors, APalettesFileThatIsNotOneGivesNoSwatches) {
  for (const char* bad : {"", "[]", R"({"palettes": 3})", R"({"title": "x"})"})
    EXPECT_FALSE(RootObject::Parse(bad)) << bad;
  // Bad elements are dropped one by one: the number 5 and the entry "x" go, while the palette
  // stays despite its numeric title.
  auto odd = RootObject::Parse(R"({"palettes": [{"title": 1, "colors": ["FF0000", 5]}, "x"]})");
  ASSERT_TRUE(odd);
  ASSERT_EQ(odd->palettes.size(), 1u);
  EXPECT_EQ(odd->palettes[0].colors, std::vector<std::string>{"FF0000"});
}

}  // namespace
