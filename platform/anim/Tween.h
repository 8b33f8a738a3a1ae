#pragma once
// A handle to one running tween, to shape it right after starting it.
#include <cstdint>
#include <functional>

#include "platform/anim/Easing.h"

namespace platform {

/// Names a tween of the Tweener by id; a handle to a tween that has ended (completed,
/// cancelled or dropped with its target) does nothing and reports inactive. The setters
/// return the handle for chaining: Tweener::Scale(box, {1, 1, 1}, 0.25f).SetEase(Ease::OutBack).
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t tweenId) : id(tweenId) {}

  /// 0 for an empty handle.
  uint64_t Id() const { return id; }
  /// The curve from the start value to the end value (default Linear).
  TweenHandle& SetEase(Ease ease);
  /// Seconds to wait before starting; the start value is read when the wait is over.
  TweenHandle& SetDelay(float seconds);
  /// Counts unscaled time (runs while the game's time scale is 0).
  TweenHandle& SetUnscaledTime(bool value = true);
  /// Called once, after the end value is applied. Not called when the tween is cancelled
  /// or its target is destroyed first.
  TweenHandle& OnComplete(std::function<void()> fn);

  /// Still waiting or running.
  bool IsActive() const;
  /// Ends the tween where it is, without its completion call.
  void Cancel();

 private:
  uint64_t id = 0;
};

}  // namespace platform
