/*
 * Renders small widget scenes on a headless OpenGL ES device and samples single pixels, so that a
 * change in shape, shadow, text or camera drawing shows up as a wrong colour at a known spot. The
 * fixture attaches graphics and UI to an engine and makes a canvas covered in the background
 * colour; the tests add widgets, run frames and read the captured texture. Pixel y grows upwards,
 * so a point (x, y) of the screen canvas lands on pixel (270 + x / 2, 480 + y / 2). Without a
 * context the tests are skipped.
 */
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "platform/gfx/Gfx.h"
#include "tests/support/TestEnvironment.h"

namespace platform::testing {
namespace {

// A headless 540 x 960 screen: canvas units are half a pixel, canvas (0, 0) is (270, 480).
class PixelTest : public ::testing::Test {
 protected:
  // When the skip below is taken, the test body does not run but TearDown still does, with engine
  // set and both device and canvas null.
  void SetUp() override {
    Display::SetOverride(0, 0);
    engine = std::make_unique<Engine>();
    device = testenv::HeadlessDevice();
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    Graphics::Attach(*engine);
    UiSystem::Attach(*engine);
    canvas = WidgetBuilder::CreateCanvas("Canvas");
    WidgetBuilder::CreateStretched(&canvas->GetGameObject(), "Background")
        ->GetGameObject()
        .AddComponent<UIImage>()
        ->SetColor(Style::BACKGROUND);
  }
  // Ends the engine while the device still exists. Left to the member destructors the order would
  // be reversed, because device is declared after engine and would go first.
  void TearDown() override {
    engine.reset();
    device.reset();
  }
  // Steps once before capturing, so that widgets made or changed since the last step are in the
  // picture. The tests here read the returned texture, not the PNG.
  std::shared_ptr<Texture> Frame(const std::string& png) {
    engine->Step(1.0f / 60.0f);
    Graphics::SaveScreenshot(std::string(HF_TEST_BINARY_DIR) + "/" + png);
    return Graphics::CaptureScreen();
  }
  // The largest difference over red, green and blue, with alpha left out: (10, 20, 30) against
  // (12, 15, 30) gives 5.
  static int Diff(Color32 a, Color32 b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b)});
  }
  // Integer brightness from 0 to 255 with weights 3, 6 and 1: white gives 2550 / 10 = 255.
  static int Luma(Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
  Canvas* canvas = nullptr;
};

TEST_F(PixelTest, RoundedCardWithSoftShadowHasCrispCornersAndEdges) {
  // 600 x 400 units = 300 x 200 pixels centred: x 120..420, y 380..580; radius 40 pixels.
  UIImage* card = WidgetBuilder::CreateImage(&canvas->GetGameObject(), "Card", {0.5f, 0.5f}, {600, 400}, Style::PRIMARY,
                                             80);
  card->shadow = Style::ShadowCard();
  // A small ring, to show rings stay crisp as well.
  UIImage* ring = WidgetBuilder::CreateImage(&canvas->GetGameObject(), "Ring", {0.5f, 0.5f}, {120, 120}, Style::ACCENT,
                                             Style::RADIUS_PILL, {0, -600});
  // In canvas units, so 6 pixels: the ring's outer radius is 30 pixels and its band runs from 24
  // to 30, with 27 in the middle of it.
  ring->ringWidth = 12;
  auto shot = Frame("widgets_rounded_card.png");
  const Color32 fill(Style::PRIMARY), back(Style::BACKGROUND);

  EXPECT_LE(Diff(shot->GetPixel(270, 480), fill), 2) << "centre";
  EXPECT_LE(Diff(shot->GetPixel(121, 480), fill), 2) << "just inside the left edge";
  EXPECT_LE(Diff(shot->GetPixel(270, 578), fill), 2) << "just inside the top edge";
  // The corner's arc is centred on (160, 540) with radius 40. This pixel is 37 away on both axes,
  // about 52 in all and so outside; (140, 560) below is 20 away on both, about 28 and inside.
  EXPECT_GT(Diff(shot->GetPixel(123, 577), fill), 40) << "the rounded corner is cut away";
  EXPECT_LE(Diff(shot->GetPixel(140, 560), fill), 2) << "inside the corner's arc";

  // The edge goes from card to background within two pixels.
  int soft = 0;
  // Walks across the left edge at x 120. The brightness margin of 60 keeps the faint shadow
  // outside the card from being counted as part of the edge.
  for (int x = 110; x < 130; ++x) {
    Color32 c = shot->GetPixel(x, 480);
    if (Diff(c, fill) > 2 && Luma(c) < Luma(back) - 60) ++soft;
  }
  EXPECT_LE(soft, 2) << "anti-aliased but crisp";

  // The shadow falls below the card and fades out.
  int below = Luma(shot->GetPixel(270, 374)), far = Luma(shot->GetPixel(270, 320));
  // The card's bottom edge is at y 380, so the two samples lie 6 and 60 pixels under it.
  EXPECT_LT(below, Luma(back) - 8) << "darker just under the card";
  EXPECT_LE(Diff(shot->GetPixel(270, 320), back), 2) << "gone far from the card";
  EXPECT_GT(far, below);
  EXPECT_LE(Diff(shot->GetPixel(60, 900), back), 1) << "no shadow on the far background";

  // The ring: coloured on its band, background in its middle.
  EXPECT_LE(Diff(shot->GetPixel(270, 180 + 27), Color32(Style::ACCENT)), 3) << "on the band";
  EXPECT_LE(Diff(shot->GetPixel(270, 180), back), 2) << "hollow centre";
}

// The three boxes must not share pixel rows, because ink is searched for by rows: small covers y
// 630 to 730, large 355 to 505 and wrapped 130 to 230.
TEST_F(PixelTest, TextIsDrawnAtItsSizeInsideItsBox) {
  UIText* small = WidgetBuilder::CreateText(&canvas->GetGameObject(), "Small", "Huefill 123", 48, Style::TEXT_PRIMARY,
                                            {0.5f, 0.5f}, {1000, 200}, {0, 400});
  UIText* large = WidgetBuilder::CreateText(&canvas->GetGameObject(), "Large", "Huefill 123", 120, Style::TEXT_PRIMARY,
                                            {0.5f, 0.5f}, {1000, 300}, {0, -100});
  // Too long for one line: it wraps, then shrinks to fit.
  UIText* wrapped = WidgetBuilder::CreateText(&canvas->GetGameObject(), "Wrapped",
                                              "Colour every region to finish the picture", 90, Style::TEXT_SECONDARY,
                                              {0.5f, 0.5f}, {500, 200}, {0, -600});
  auto shot = Frame("widgets_text.png");
  if (!Font::Default()) GTEST_SKIP() << "no font installed";

  // The ink box of each label in pixels.
  auto ink = [&](int y0, int y1) {
    // The corners start inside out, so a band without ink gives a hugely negative width, which the
    // ASSERT_GT checks below turn into a failure before any ratio is taken.
    Rect box{1e9f, 1e9f, 0, 0};
    float x1 = -1, yMax = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 540; ++x)
        if (Luma(shot->GetPixel(x, y)) < 120) {
          box.x = std::min(box.x, float(x));
          box.y = std::min(box.y, float(y));
          x1 = std::max(x1, float(x));
          yMax = std::max(yMax, float(y));
        }
    // Both end columns hold ink, hence the 1: columns 100 to 149 are 50 pixels wide.
    box.width = x1 - box.x + 1;
    box.height = yMax - box.y + 1;
    return box;
  };
  Rect s = ink(630, 730), l = ink(355, 505);
  ASSERT_GT(s.width, 0);
  ASSERT_GT(l.width, 0);
  // The expected ratio is 120 / 48 = 2.5; the tolerance leaves room for ink edges that fall on
  // whole pixels.
  EXPECT_NEAR(l.height / s.height, 2.5f, 0.3f) << "ink scales with the font size";
  EXPECT_NEAR(l.width / s.width, 2.5f, 0.3f);
  EXPECT_NEAR(s.x + s.width * 0.5f, 270, 3) << "centred";
  EXPECT_NEAR(l.x + l.width * 0.5f, 270, 3);

  TextLayoutResult wl = wrapped->Layout();
  EXPECT_GE(wl.lines.size(), 2u);
  EXPECT_TRUE(wl.fits);
  EXPECT_LT(wl.appliedFontSize, 90);
  // The box is 500 x 200 units; the extra hundredth only absorbs float rounding.
  EXPECT_LE(wl.size.x, 500.01f);
  EXPECT_LE(wl.size.y, 200.01f);
  EXPECT_FLOAT_EQ(small->Layout().appliedFontSize, 48) << "fits without shrinking";
  (void)large;
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(PixelTest, WorldCanvasIsDrawnAndHitThroughItsCamera) {
  // Shows world y in [-4, 4] on the 960-pixel-high screen: 120 pixels per world unit.
  GameObject* camObject = GameObject::Create("Camera");
  camObject->GetTransform().SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->SetOrthographicSize(4);
  cam->isMain = true;
  canvas->GetGameObject().SetActive(false);  // only the world canvas

  GameObject* world = GameObject::Create("Labels");
  // At 120 pixels per unit this rect is 960 pixels on a side and covers the whole screen, so a hit
  // test that misses the label still falls inside the canvas.
  world->AddComponent<RectTransform>()->SetSizeDelta({8, 8});
  auto* wc = world->AddComponent<Canvas>();
  wc->mode = CanvasMode::World;
  wc->worldCamera = cam;
  // A 1 x 1 label one unit right of the origin.
  UIImage* label = WidgetBuilder::CreateImage(world, "Label", {0.5f, 0.5f}, {1, 1}, Style::DANGER, 0, {1, 0});
  auto shot = Frame("widgets_world_canvas.png");

  EXPECT_LE(Diff(shot->GetPixel(270 + 120, 480), Color32(Style::DANGER)), 2);
  // The label is centred on pixel (390, 480) and reaches 60 pixels each way, so 58 is just inside
  // and 62 just outside.
  EXPECT_LE(Diff(shot->GetPixel(270 + 120 + 58, 480 + 58), Color32(Style::DANGER)), 2) << "inside its corner";
  EXPECT_GT(Diff(shot->GetPixel(270 + 120 + 62, 480), Color32(Style::DANGER)), 40) << "half a unit is 60 pixels";
  EXPECT_EQ(EventSystem::RaycastTop({270 + 120 + 50, 480 - 50}), &label->GetGameObject());
  // Pixel x 270 is 60 left of the label's edge at 330: the canvas rect alone must not count as a
  // hit.
  EXPECT_EQ(EventSystem::RaycastTop({270, 480}), nullptr);
}

// Screen canvases that show what they showed last frame draw nothing; a change of a
// widget's colour, place or visibility draws the next frame.
TEST_F(PixelTest, UnchangedCanvasesAreNotRedrawn) {
  UIImage* card = WidgetBuilder::CreateImage(&canvas->GetGameObject(), "Card", {0.5f, 0.5f}, {200, 200}, Style::PRIMARY,
                                             0);
  Frame("widgets_idle_first.png");
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(Graphics::LastFrameDrawn());

  // The changes add up on one card, so hiding comes last: recolouring or moving a hidden card
  // would alter nothing on the screen.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"colour", [&] { card->SetColor(Style::ACCENT); }},
      {"place",
       [&] {
         card->GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
       }},
      {"hidden", [&] { card->GetGameObject().SetActive(false); }},
  };
  for (const auto& [change, apply] : changes) {
    apply();
    engine->Step(1.0f / 60.0f);
    EXPECT_TRUE(Graphics::LastFrameDrawn()) << change;
    engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(Graphics::LastFrameDrawn()) << "the frame after: " << change;
  }
  // The card is 100 pixels wide and was moved by 25, so it would still cover x 245 to 345 and this
  // pixel if it were drawn.
  EXPECT_LE(Diff(Graphics::CaptureScreen()->GetPixel(270, 480), Color32(Style::BACKGROUND)), 2)
      << "the hidden card is gone from the kept picture";
}

}  // namespace
}  // namespace platform::testing
