#pragma once
// Keyframed values over time.
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/core/Math.h"

namespace platform {

/// One key: at `time` (seconds) the value is `value`. `ease` shapes the segment that
/// arrives at this key from the one before; the first key's ease is unused.
struct Keyframe {
  float time = 0;
  Vec4 value{0, 0, 0, 0};
  Ease ease = Ease::Linear;
};

/// Keys kept in time order. Before the first key the value is the first key's, after the
/// last the last key's; an empty curve gives zero.
class AnimationCurve {
 public:
  /// Inserts after any key of the same time, so two keys at one time make a jump.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }
  /// Time of the last key (0 when empty).
  float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }
  Vec4 Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys;
};

}  // namespace platform
