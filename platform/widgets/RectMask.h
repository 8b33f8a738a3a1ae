#pragma once
// Clips the widgets under an object to that object's rectangle.
#include "platform/core/Component.h"

namespace platform {

/// Widgets under the object are drawn and hit only inside its rectangle (on screen, as
/// an axis-aligned box; nested masks intersect). Scroll views put one on their viewport.
class RectMask : public Component {
 public:
  RectMask() = default;
  RectMask(const RectMask&) = default;
};

}  // namespace platform
