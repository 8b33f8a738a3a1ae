#pragma once
// Input from SDL's event queue.
#include <map>

#include "platform/input/InputSource.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

/// Fingers of touch screens as they are; the left mouse button as finger 0 while no real
/// finger is down; the mouse wheel as a two-finger pinch around the pointer; Escape and
/// the phone's back key as "escape"; other keys by name; window close as quit.
class SdlInputSource : public InputSource {
 public:
  /// `window` converts window points to drawable pixels (HiDPI); it may be null for
  /// tests, which then give the size with SetScreenSize.
  explicit SdlInputSource(SDL_Window* window);
  void Poll(float frameSeconds, InputSink& sink) override;
  void SetTextInput(bool on) override;
  /// Handles one event (Poll does this for each queued event).
  void Handle(const SDL_Event& event, InputSink& sink);
  /// Screen size in pixels and the window-point to pixel factor (tests).
  void SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint = 1.0f);

  static constexpr int MOUSE_FINGER = 0;
  static constexpr int PINCH_FINGER_A = 1000, PINCH_FINGER_B = 1001;
  /// Half the distance between the two pinch fingers when a wheel pinch starts (pixels).
  static constexpr float PINCH_RADIUS = 100.0f;
  /// Finger distance change per wheel step (pixels).
  static constexpr float PINCH_STEP = 24.0f;
  /// The pinch ends this long after the last wheel step (seconds).
  static constexpr float PINCH_IDLE = 0.15f;

 private:
  void RefreshSize();
  Vec2 FromPoints(int x, int y) const;
  void Wheel(float steps, InputSink& sink);
  SDL_Window* window;
  int width = 1, height = 1;
  float scale = 1;
  std::map<long long, int> fingerIds;  // SDL finger id -> our finger id
  int nextFingerId = 1;
  bool mouseDown = false;
  Vec2 mouse{0, 0};
  bool pinching = false;
  Vec2 pinchCentre{0, 0};
  float pinchHalf = PINCH_RADIUS;
  float pinchIdle = 0;
};

}  // namespace platform
