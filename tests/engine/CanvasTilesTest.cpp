// The canvas seen through its tiles while a pinch moves it, right after a fill.
#include "bench/GameLayoutArtwork.h"
#include "tests/engine/ColoringFixture.h"

namespace coloring_test {
namespace {

Color32 PixelAt(const Texture& shot, Vec2 p) { return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

bool Near(Color32 a, Color32 b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= 8 && d(a.g, b.g) <= 8 && d(a.b, b.b) <= 8;
}

// Tiles that take many frames to draw (a frame's triangles are one region's, and the tiles
// nearest the view's centre come first) stand in for the canvas while two fingers zoom out
// right after a tap filled a region off the centre: every frame of the pinch shows the
// region in its new colour, though no tile of the new zooms is drawn there yet, and the
// region beside it as it was.
TEST_F(ColoringTest, ARegionFilledJustBeforeAPinchShowsItsColourInEveryFrameOfIt) {
  Open(bench::GameLayoutArtwork(400));
  ASSERT_TRUE(manager->canvasTiles);
  // A 20 x 20 grid of cells 25.6 units wide. The view is centred on region 211 (row 10,
  // column 11); region 208, three cells to the left, is filled: it is in another tile of
  // the coarser zoom than the view's centre. The points looked at are inside it and inside
  // region 209, clear of their labels.
  SVGShape* region = Region(208);
  ASSERT_TRUE(region);
  const Vec2 middle{11.5f * 25.6f, 10.5f * 25.6f}, centre = middle - Vec2(3 * 25.6f, 0);
  const Vec2 inside = centre + Vec2(0, 8), beside = inside + Vec2(25.6f, 0);
  manager->UpdateCurrentColor(region->baseColorID);
  ZoomIn();
  camera->GetTransform().SetPosition({-2.56f + middle.x / 100.0f, 2.56f - middle.y / 100.0f, -10});
  Step(10);
  manager->canvasTiles->frameTriangles = 1;
  const Color32 unfilled = PixelAt(*Graphics::CaptureScreen(), ScreenOf(inside));
  const Vec2 tap = ScreenOf(centre);
  input->frames.push_back([tap](InputSink& s) { s.FingerDown(0, tap); });
  input->frames.push_back([tap](InputSink& s) { s.FingerUp(0, tap); });
  Step(3);
  ASSERT_TRUE(manager->scObjects[208].done) << "the tap filled it";

  const Vec2 mid{270, 480};
  input->frames.push_back([mid](InputSink& s) {
    s.FingerDown(0, mid - Vec2(100, 0));
    s.FingerDown(1, mid + Vec2(100, 0));
  });
  for (int frame = 1; frame <= 10; ++frame) {
    const float spread = 100.0f - 4.0f * static_cast<float>(frame);
    input->frames.push_back([mid, spread](InputSink& s) {
      s.FingerMove(0, mid - Vec2(spread, 0));
      s.FingerMove(1, mid + Vec2(spread, 0));
    });
  }
  Step();
  std::vector<std::pair<Color32, Color32>> seen;  // inside and beside, a frame each
  for (int frame = 1; frame <= 10; ++frame) {
    Step();
    const auto shot = Graphics::CaptureScreen();
    ASSERT_TRUE(manager->canvasTiles->Showing()) << "frame " << frame;
    seen.emplace_back(PixelAt(*shot, ScreenOf(inside)), PixelAt(*shot, ScreenOf(beside)));
  }
  input->frames.push_back([](InputSink& s) {
    s.FingerUp(0, {0, 0});
    s.FingerUp(1, {0, 0});
  });
  for (int i = 0; i < 120 && (i < 3 || manager->canvasTiles->Showing()); ++i) Step();
  // Settled, the canvas draws itself: the colours to see.
  ASSERT_FALSE(manager->canvasTiles->Showing());
  const auto settled = Graphics::CaptureScreen();
  const Color32 filled = PixelAt(*settled, ScreenOf(inside)), neighbour = PixelAt(*settled, ScreenOf(beside));
  ASSERT_FALSE(Near(filled, unfilled));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_PRED2(Near, seen[i].first, filled) << "frame " << i + 1;
    EXPECT_PRED2(Near, seen[i].second, neighbour) << "frame " << i + 1;
  }
}

}  // namespace
}  // namespace coloring_test
