/*
 * Checks a camera's coordinate conversions and the order in which cameras draw. Conversions run
 * both ways over the same pairs of points; draw order is read from one pixel, each camera having
 * its own background colour.
 */
#include "GfxFixture.h"

namespace platform::testing {
namespace {

TEST_F(GfxTest, ScreenAndWorldConversionsAgree) {
  Camera* cam = MakeCamera(2.0f);
  cam->GetTransform().SetPosition({1, -1, -10});
  struct Case {
    Vec3 screen;
    Vec3 world;
  };
  // 64 x 64 pixels show x in [-1, 3] and y in [-3, 1]; z is the distance in front.
  const Case cases[] = {
      {{0, 0, 10}, {-1, -3, 0}},
      {{64, 64, 10}, {3, 1, 0}},
      {{32, 32, 10}, {1, -1, 0}},
      {{16, 48, 5}, {0, 0, -5}},
  };
  // For {16, 48, 5}, a pixel is 4 / 64 = 1/16 unit, so x = -1 + 1, y = -3 + 3 and z = -10 + 5.
  for (const Case& c : cases) {
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
  }
  Vec3 origin, dir;
  cam->ScreenPointToRay({32, 32}, origin, dir);
  EXPECT_NEAR(dir.z, 1.0f, 1e-6f);
  EXPECT_NEAR(origin.x, 1.0f, 1e-4f);
}

TEST_F(GfxTest, CamerasDrawByDepthAndInactiveOnesDoNot) {
  Camera* back = MakeCamera(1.0f, Color(1, 0, 0, 1));
  Camera* front = MakeCamera(1.0f, Color(0, 1, 0, 1));
  back->depth = 0;
  front->depth = 1;
  EXPECT_PRED2(Near, Frame()->GetPixel(5, 5), Color32(0, 255, 0, 255));
  front->depth = -1;
  EXPECT_PRED2(Near, Frame()->GetPixel(5, 5), Color32(255, 0, 0, 255));
  // With back inactive, front shows despite its lower depth, and Main must return it although
  // MakeCamera marked both as main.
  back->GetGameObject().SetActive(false);
  EXPECT_PRED2(Near, Frame()->GetPixel(5, 5), Color32(0, 255, 0, 255));
  EXPECT_EQ(Camera::Main(), front);
}

}  // namespace
}  // namespace platform::testing
