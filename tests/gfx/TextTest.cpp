/*
 * Draws text labels over a white background and judges each frame by counting pixels, with
 * thresholds loose enough not to depend on one font's exact glyph shapes. Both drawing tests skip
 * themselves when there is no default font. The UTF-8 cases use no fixture, so they run either
 * way.
 */
#include "GfxFixture.h"

namespace platform::testing {
namespace {

// Counts pixels darker than the white background inside and outside a pixel box.
struct Ink {
  int inside = 0, outside = 0;
};
Ink CountInk(const Texture& t, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      // Red alone decides, so this suits black on white; a pure red label would count as no ink at
      // all.
      if (t.GetPixel(x, y).r > 128) continue;
      // Half-open: a box from 24 to 40 holds columns 24 to 39, which is 16 pixels.
      bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
      (in ? ink.inside : ink.outside)++;
    }
  return ink;
}

TEST_F(GfxTest, TextFitsAndCentresInItsBox) {
  if (!Font::Default()) GTEST_SKIP() << "no font installed";
  MakeCamera(1.0f, Color::White());
  GameObject* go = GameObject::Create("n_4_c2");
  auto* label = go->AddComponent<TextLabel>();
  label->SetText("3");
  label->SetBoxSize({0.5f, 0.5f});  // 16 x 16 pixels around the centre
  label->SetColor(Color::Black());
  auto shot = Frame();
  Ink ink = CountInk(*shot, 24, 24, 40, 40);
  EXPECT_GT(ink.inside, 20);
  EXPECT_EQ(ink.outside, 0);
  EXPECT_GT(label->AppliedFontSize(), 0.0f);

  // The same box moved and scaled by its object: the text follows and stays sharp-edged.
  go->GetTransform().SetPosition({0.5f, 0.5f, 0});
  go->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  shot = Frame();
  // At 32 pixels a unit the centre moves from 32 to 32 + 0.5 * 32 = 48, and the side grows to 0.5
  // * 1.5 * 32 = 24 pixels, hence 36 to 60.
  ink = CountInk(*shot, 36, 36, 60, 60);
  EXPECT_GT(ink.inside, 40);
  EXPECT_EQ(ink.outside, 0);
  int grey = 0;
  for (const Color32& p : shot->Pixels())
    if (p.r > 40 && p.r < 215) ++grey;
  EXPECT_LT(grey, ink.inside) << "edges must stay narrow when scaled up";
}

TEST_F(GfxTest, TextColourAndOutlineAndEmptyText) {
  if (!Font::Default()) GTEST_SKIP() << "no font installed";
  MakeCamera(1.0f, Color::White());
  auto* label = GameObject::Create("label")->AddComponent<TextLabel>();
  label->SetText("88");
  label->SetBoxSize({1.6f, 1.6f});
  label->SetColor(Color(1, 0, 0, 1));
  auto shot = Frame();
  int red = 0;
  for (const Color32& p : shot->Pixels())
    if (p.r > 200 && p.g < 60) ++red;
  EXPECT_GT(red, 50);

  label->SetOutline(0.08f, Color::Black());
  shot = Frame();
  int dark = 0;
  // Red must be low too, or the label's own red fill would count as outline.
  for (const Color32& p : shot->Pixels())
    if (p.r < 60 && p.g < 60) ++dark;
  EXPECT_GT(dark, 20) << "the outline draws a dark halo";

  label->SetText("");
  shot = Frame();
  // ASSERT stops at the first wrong pixel instead of reporting each one.
  for (const Color32& p : shot->Pixels()) ASSERT_PRED2(Near, p, Color32(255, 255, 255, 255));
}

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // Every rejected byte gives its own U+FFFD, so a three-byte surrogate gives three. A good pair
  // combines its payload bits: C3 A9 is (3 << 6) + 0x29 = 0xE9. The literal with \xFF is split
  // because the hex escape would otherwise take in the b.
  const Case cases[] = {
      {"12", U"12"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xF0\x9F\x8E\xA8", U"\U0001F3A8"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace platform::testing
