#pragma once
// Tweens of an object's scale, position, rotation, alpha and colour, and delayed calls.
#include <functional>

#include "platform/anim/Tween.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Object;

/// The tweening facility of the running engine. Tweens are kept by a hidden object that
/// survives scene loads, and advance once per frame in the update phase, from the frame
/// after the one that started them, by the frame's time (scaled unless asked otherwise).
/// The start value is read when a tween starts moving (after its delay). Targets are held
/// weakly: a tween whose target (or owner) is destroyed ends quietly, without its
/// completion call. Several tweens of one property all run; the one started last wins.
class Tweener {
 public:
  /// Local scale of `target` to `to` over `seconds`.
  static TweenHandle Scale(GameObject* target, const Vec3& to, float seconds);
  /// Local position of `target` to `to`.
  static TweenHandle MoveLocal(GameObject* target, const Vec3& to, float seconds);
  /// World position of `target` to `to`.
  static TweenHandle Move(GameObject* target, const Vec3& to, float seconds);
  /// Rotation about the z axis of `target` to `degrees` (local; x and y rotation dropped).
  static TweenHandle RotateZ(GameObject* target, float degrees, float seconds);
  /// Opacity through the target's AlphaTarget, else the alpha of its ColorTarget; a target
  /// with neither completes without changing anything.
  static TweenHandle Fade(GameObject* target, float to, float seconds);
  /// Colour through the target's ColorTarget.
  static TweenHandle ColorTo(GameObject* target, const Color& to, float seconds);
  /// Calls `onUpdate` with the eased value from `from` to `to` every frame; with an
  /// `owner`, ends quietly once the owner is destroyed.
  static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onUpdate,
                           const Object* owner = nullptr);
  /// Calls `fn` once `seconds` have passed; with an `owner`, not once it is destroyed.
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn, const Object* owner = nullptr);

  /// Cancels every tween of `target` (without completion calls); returns how many.
  static int Cancel(const GameObject* target);
  /// Cancels every tween and delayed call of the facility.
  static void CancelAll();
  static bool IsTweening(const GameObject* target);
  /// Tweens and delayed calls waiting or running.
  static size_t Count();
};

}  // namespace platform
