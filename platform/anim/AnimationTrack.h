#pragma once
// One animated property of one object, addressed by its path under the animated root.
#include <string>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Color.h"

namespace platform {

/// Keys of one property of the object at `path` ("" is the animated root itself,
/// "Panel/Title" a descendant, as GameObject::Find reads it).
class AnimationTrack {
 public:
  AnimationTrack(std::string targetPath, AnimatedProperty animated) : path(std::move(targetPath)), property(animated) {}

  /// Adds a key; `ease` shapes the way into it. A single number fills every component
  /// (a uniform scale, an alpha). Returns *this for chaining.
  AnimationTrack& Key(float time, float value, Ease ease = Ease::Linear);
  AnimationTrack& Key(float time, const Vec3& value, Ease ease = Ease::Linear);
  AnimationTrack& Key(float time, const Color& value, Ease ease = Ease::Linear);

  const std::string& Path() const { return path; }
  AnimatedProperty Property() const { return property; }
  const AnimationCurve& Curve() const { return curve; }

  /// Sets the property of `target` to its value at `time` (seconds). A colour or alpha
  /// track on an object without the matching target component does nothing.
  void Apply(GameObject& target, float time) const;

 private:
  std::string path;
  AnimatedProperty property;
  AnimationCurve curve;
};

}  // namespace platform
