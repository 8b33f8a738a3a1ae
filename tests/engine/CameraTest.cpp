// The colouring camera: bounds, drags, pinches at and between the limits, the glide home.
#include "tests/engine/ColoringFixture.h"

namespace coloring_test {
namespace {

// Opens the basic artwork and counts the camera's events, so a test can tell both where the view
// went and whether listeners heard of it.
class CameraTest : public ColoringTest {
 protected:
  void SetUp() override {
    ColoringTest::SetUp();
    // The skip in the base SetUp returns only from that function; going on would use a screen and
    // a host that were never made.
    if (IsSkipped()) return;
    Open(ReadFixture("basic.svg"));
    camera->OnCameraMoved.Add([this] { ++moved; });
    camera->OnStop.Add([this] { ++stops; });
    camera->OnCameraOrthoSizeChange.Add([this](float w) { widths.push_back(w); });
  }
  float Size() const { return camera->cam->OrthographicSize(); }
  Vec3 Position() const { return camera->GetTransform().Position(); }

  /// Two fingers 200 px apart around the screen centre, then spread by `spread` px each
  /// side; a third finger rests below them.
  void Pinch(float spread, int fingers = 2) {
    const Vec2 c{270, 480};
    // Fingers 0 and 1 move apart sideways, so s = 20 takes them from 200 to 240 px and a negative
    // s closes them. Finger 2 ignores s and stays put.
    auto at = [c](int finger, float s) {
      return finger == 2 ? c + Vec2(0, -100) : c + Vec2(finger == 0 ? -100.0f - s : 100.0f + s, 0);
    };
    input->frames.push_back([=](InputSink& s) {
      for (int f = 0; f < fingers; ++f) s.FingerDown(f, at(f, 0));
    });
    input->frames.push_back([=](InputSink& s) {
      for (int f = 0; f < fingers; ++f) s.FingerMove(f, at(f, spread));
    });
    // One frame for each queued action: the touch first, then the move measured against it.
    Step(2);
  }
  void Release(int fingers = 2) {
    input->frames.push_back([=](InputSink& s) {
      // The fingers are lifted at the corner (0, 0), not where they were, which can change the
      // view. Check the result of a pinch before calling this.
      for (int f = 0; f < fingers; ++f) s.FingerUp(f, {0, 0});
    });
    Step(2);
  }

  int moved = 0, stops = 0;
  std::vector<float> widths;
};

TEST(ColoringCameraAlone, BeforeBoundsAreSetEveryStepPinsTheCentreAtMinusOne) {
  Engine engine;
  GameObject* go = GameObject::Create("Camera");
  go->GetTransform().SetPosition({0.5f, 0.5f, -10});
  go->AddComponent<Camera>();
  auto* camera = go->AddComponent<ColoringCamera>();
  camera->minZoom = 0.1f;
  camera->ZoomOrthoCamera({1, 1, 0}, 0.5f);
  // No artwork has given this camera its bounds, so the view lands on -1 on both axes; its depth
  // is kept.
  EXPECT_EQ(Vec2(go->GetTransform().Position()), Vec2(-1, -1));
  EXPECT_FLOAT_EQ(go->GetTransform().Position().z, -10);
}

TEST_F(CameraTest, AtHomeTheViewIsNotMovedAndAStationaryFingerChangesNothing) {
  EXPECT_FALSE(camera->IsMovedState());
  const Vec2 p{270, 480};
  input->frames.push_back([p](InputSink& s) { s.FingerDown(0, p); });
  Step(3);
  EXPECT_EQ(Position(), Vec3(0, 0, -10));
  EXPECT_EQ(moved, 0);
  Release(1);
  EXPECT_GT(stops, 0);
}

TEST_F(CameraTest, DragMovesByTheSizeScaledSpeedAndStopsAtTheBounds) {
  const Vec2 p{270, 480};
  input->frames.push_back([p](InputSink& s) { s.FingerDown(0, p); });
  input->frames.push_back([p](InputSink& s) { s.FingerMove(0, p + Vec2(10, -20)); });
  Step(2);
  // The view moves against the finger: at the home size of 5.12, 10 px to the right give -0.0768
  // and 20 px down give 0.1536.
  EXPECT_NEAR(Position().x, -10 * 0.0015f * 5.12f, 1e-5f);
  EXPECT_NEAR(Position().y, 20 * 0.0015f * 5.12f, 1e-5f);
  EXPECT_TRUE(camera->IsMovedState());
  EXPECT_EQ(moved, 1);
  // At the same speed this would carry the view some 38 units, far past the bounds at 2.56.
  input->frames.push_back([p](InputSink& s) { s.FingerMove(0, p + Vec2(-5000, 5000)); });
  Step();
  EXPECT_EQ(Vec2(Position()), Vec2(2.56f, -2.56f));
}

TEST_F(CameraTest, TwoFingersOnTheCanvasApplyThePinchTwiceAndOneOverAControlOnce) {
  struct Case {
    const char* what;
    int fingers;
    bool secondOverControl;
    float sizeChange;  // spreading 2 x 20 px: 40 px x 0.01 per application
  };
  for (const Case& c : {Case{"two on the canvas", 2, false, -0.8f}, Case{"one over a control", 2, true, -0.4f},
                        Case{"three fingers", 3, false, 0.0f}}) {
    SCOPED_TRACE(c.what);
    Input::SetPointerOverUI([&](int finger) { return c.secondOverControl && finger == 1; });
    // The case before left the view at home, so each one starts again from size 3, where even the
    // largest change, down to 2.2, stays clear of the limits.
    camera->cam->SetOrthographicSize(3.0f);
    camera->GetTransform().SetPosition({0, 0, -10});
    Pinch(20, c.fingers);
    EXPECT_NEAR(Size(), 3.0f + c.sizeChange, 1e-4f);
    Release(c.fingers);
    Step(12);  // lifting the fingers far away opens the view fully, and it settles home
  }
}

TEST_F(CameraTest, APinchAtALimitChangesOnlyTheSizeAndTheFullViewSettlesHome) {
  camera->GetTransform().SetPosition({1, 1, -10});
  camera->cam->SetOrthographicSize(camera->maxZoom - 0.1f);
  // The distance shrinks from 200 to 100 px: at 0.01 per px that asks for at least 1.0, more than
  // the 0.1 left.
  Pinch(-50);  // closing the fingers zooms out past the largest size
  EXPECT_FLOAT_EQ(Size(), camera->maxZoom);
  EXPECT_EQ(Vec2(Position()), Vec2(1, 1));
  Release();
  Step(12);  // the full view glides back to the middle: it is the home view
  EXPECT_EQ(Position(), camera->originalPos);
  EXPECT_FALSE(camera->IsMovedState());
  camera->GetTransform().SetPosition({1, 1, -10});
  camera->cam->SetOrthographicSize(camera->minZoom + 0.1f);
  // From 200 to 400 px asks for at least 2.0, again far more than the 0.1 left before the smallest
  // size.
  Pinch(100);
  EXPECT_FLOAT_EQ(Size(), camera->minZoom);
  EXPECT_EQ(Vec2(Position()), Vec2(1, 1));
}

TEST_F(CameraTest, TheGlideHomeIgnoresTouchesAndTellsTheLabelsTheWidthOnTheWay) {
  camera->GetTransform().SetPosition({1, -1, -10});
  camera->cam->SetOrthographicSize(1.0f);
  camera->StartLerpToCenter();
  widths.clear();
  Step(3);
  EXPECT_FALSE(camera->moveAllowed);
  // Taken part of the way through the glide, which is over after the 12 steps made in all.
  const int stopsBefore = stops;
  Step(3);
  EXPECT_EQ(stops, stopsBefore) << "no stop during the glide";
  Step(6);
  EXPECT_FALSE(camera->isLerping);
  EXPECT_EQ(Position(), camera->originalPos);
  EXPECT_FLOAT_EQ(Size(), camera->maxZoom);
  ASSERT_FALSE(widths.empty());
  EXPECT_FLOAT_EQ(widths.back(), camera->GetCameraPixelWidth()) << "labels follow the view home";
  EXPECT_FLOAT_EQ(camera->storedWidthSize, camera->GetCameraPixelWidth());
  // Forgets the widths sent during the glide, so an empty list below speaks for the pinch alone.
  widths.clear();
  EXPECT_FALSE(camera->IsMovedState());
  // A pinch that ends at the full-view width raises nothing.
  Pinch(-10);
  EXPECT_TRUE(widths.empty());
}

}  // namespace
}  // namespace coloring_test
