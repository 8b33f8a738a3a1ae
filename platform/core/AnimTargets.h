#pragma once
// Properties that animations and tweens can drive on any component that offers them,
// without the animation module knowing the graphics or widget classes.
#include "platform/core/Color.h"

namespace platform {

/// A component with a colour (a sprite, an image, a text label, a mesh tint).
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetAnimatedColor() const = 0;
  virtual void SetAnimatedColor(const Color& color) = 0;
};

/// A component with an opacity of its own (a canvas group fading a whole panel).
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float GetAnimatedAlpha() const = 0;
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace platform
