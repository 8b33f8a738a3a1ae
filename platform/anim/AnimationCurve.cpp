/*
 * Turns time-ordered keys into a value at a given time: a binary search finds the two keys around
 * it, and the later key's ease shapes the blend.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace platform {

void AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, key);
}

Vec4 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return Vec4{0};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key strictly after `time`; the segment runs from the key before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  // Keys at 0 and 2 read at 0.5 give a linear f of 0.25; a back ease may take f outside 0 to 1.
  float f = span > 0 ? platform::Evaluate(b.ease, (time - a.time) / span) : 1.0f;
  return a.value + (b.value - a.value) * f;
}

}  // namespace platform
