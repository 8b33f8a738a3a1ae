#pragma once
// One finger on the screen during one frame.
#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// Positions and movements are in screen pixels from the bottom-left corner.
struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  ///< movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
