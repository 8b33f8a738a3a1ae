/*
 * Checks how SDL events become touches, mouse buttons, keys and typed text. The fixture pushes
 * hand-made events on the SDL queue, Input::NewFrame has the SdlInputSource read them, and the
 * tests then query the static Input calls for that frame. Mouse coordinates arrive in points and
 * finger coordinates as fractions of the screen, while results are in pixels with y counted from
 * the bottom. The input state belongs to an Engine, so the tests create one before they set a
 * source or a callback.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// Drives SdlInputSource with synthetic events on a 200 x 100 pixel screen at 2 pixels per point.
class SdlMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left in the queue by an earlier test would otherwise be read in the first frame here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    source->SetScreenSize(200, 100, 2.0f);
    Input::SetSource(source);
  }
  void TearDown() override {
    // The source is taken out while the engine still lives, since members are destroyed only after
    // TearDown.
    Input::SetSource(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  // Queues the events and runs the input step of one frame, which reads them.
  void Frame(std::initializer_list<SDL_Event> events) {
    // The list's elements are const and SDL_PushEvent takes a non-const pointer, so each one is
    // copied first; SDL then copies it into its queue.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    Input::NewFrame(1.0f / 60.0f);
  }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  Engine engine;  // owns the input state
  std::shared_ptr<SdlInputSource> source = std::make_shared<SdlInputSource>(nullptr);
};

TEST_F(SdlMappingTest, MouseButtonIsTheFirstFingerWithPhasesAndDeltas) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 80)) << "points to pixels, y from the bottom";
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // The moves go to pixels (30, 80) and then (40, 90). Counted from (20, 80) the delta is (20,
  // 10), where the last move alone would give (10, 10).
  Frame({Mouse(SDL_MOUSEMOTION, 15, 10), Mouse(SDL_MOUSEMOTION, 20, 5)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 10)) << "movement over the whole frame";
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  Frame({});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Frame({Mouse(SDL_MOUSEBUTTONUP, 20, 5)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame({});
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::MousePosition(), Vec2(40, 90));
}

TEST_F(SdlMappingTest, ClickWithinOneFrameIsStillSeenDown) {
  // Down and up arrive together, but the release is reported one frame later, so neither edge is
  // lost.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 10, 10)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame({});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlMappingTest, RealFingersTakeOverAndTheMouseWaits) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
  // The mouse finger is released for the real one; pressing again does nothing.
  Frame({});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  ASSERT_EQ(Input::TouchCount(), 1);
  // This is finger 7: x is 0.5 * 200 = 100 and y is 100 - 0.25 * 100 = 75. The mouse press would
  // have been at (20, 80).
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 75));
  Frame({Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
  EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(SdlMappingTest, WheelIsAPinchAroundThePointer) {
  Frame({Mouse(SDL_MOUSEMOTION, 50, 25)});
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  Frame({wheel});
  ASSERT_EQ(Input::TouchCount(), 2);
  Vec2 mid = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
  EXPECT_EQ(mid, Vec2(100, 50));
  Frame({wheel});
  Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  // Taking each finger's delta from its position gives where it was in the frame before, so the
  // two gaps compare the same pair of fingers across one frame.
  float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  float now = glm::length(a.position - b.position);
  EXPECT_GT(now, before) << "wheel up spreads the fingers";
  wheel.wheel.y = -3;
  Frame({wheel});
  a = Input::GetTouch(0);
  b = Input::GetTouch(1);
  EXPECT_LT(glm::length(a.position - b.position), now);
  // The pinch ends by itself once the wheel rests.
  for (int i = 0; i < 20; ++i) Frame({});
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlMappingTest, KeysAndBack) {
  SDL_Event esc{}, z{};
  esc.type = z.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  z.key.keysym.sym = SDLK_z;
  z.key.keysym.mod = KMOD_LCTRL | KMOD_LSHIFT;
  Frame({esc, z});
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKeyDown("ctrl+shift+z"));
  // Modifiers must match exactly: with shift held as well, plain ctrl+z does not fire.
  EXPECT_FALSE(Input::GetKeyDown("ctrl+z"));
  Frame({});
  EXPECT_FALSE(Input::BackPressed());
}

TEST_F(SdlMappingTest, TypedTextGathersWithinAFrame) {
  SDL_Event a{}, b{};
  a.type = b.type = SDL_TEXTINPUT;
  SDL_strlcpy(a.text.text, "Caf", sizeof a.text.text);
  // These two bytes are one UTF-8 character; the texts of both events are joined in the order they
  // arrive.
  SDL_strlcpy(b.text.text, "\xC3\xA9", sizeof b.text.text);
  Frame({a, b});
  EXPECT_EQ(Input::TextTyped(), "Caf\xC3\xA9");
  Frame({});
  EXPECT_EQ(Input::TextTyped(), "");
}

TEST(PointerOverUiTest, FalseUntilTheWidgetLayerAnswers) {
  Engine engine;
  EXPECT_FALSE(Input::IsPointerOverUI());
  Input::SetPointerOverUI([](int finger) { return finger == 3; });
  EXPECT_TRUE(Input::IsPointerOverUI(3));
  EXPECT_FALSE(Input::IsPointerOverUI(-1));
  Input::SetPointerOverUI(nullptr);
  EXPECT_FALSE(Input::IsPointerOverUI(3));
}

}  // namespace
}  // namespace platform
