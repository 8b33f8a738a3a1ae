/*
 * Packs numbers, vectors and colours into four-component curve keys, and writes the curve's value
 * at a time to a target object.
 */
#include "platform/anim/AnimationTrack.h"

namespace platform {

AnimationTrack& AnimationTrack::Key(float time, float value, Ease ease) {
  return Key(time, Color{value, value, value, value}, ease);
}

AnimationTrack& AnimationTrack::Key(float time, const Vec3& value, Ease ease) {
  // An Active key ignores the ease given: Step holds the earlier key's value until this key's
  // time.
  curve.AddKey({time, Vec4{value, 0}, property == AnimatedProperty::Active ? Ease::Step : ease});
  return *this;
}

AnimationTrack& AnimationTrack::Key(float time, const Color& value, Ease ease) {
  curve.AddKey(
      {time, Vec4{value.r, value.g, value.b, value.a}, property == AnimatedProperty::Active ? Ease::Step : ease});
  return *this;
}

void AnimationTrack::Apply(GameObject& target, float time) const {
  // Without this check a track with no keys would write zeros.
  if (!curve.Empty()) WriteProperty(target, property, curve.Evaluate(time));
}

}  // namespace platform
