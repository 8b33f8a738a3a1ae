#pragma once
// Fades, disables or lets touches through a whole panel.
#include "platform/core/AnimTargets.h"
#include "platform/core/Component.h"

namespace platform {

/// Applies to its object and everything under it. Nested groups multiply their alpha;
/// any group with `interactable` false disables the controls under it; any with
/// `blocksRaycasts` false makes the widgets under it transparent to touches.
class CanvasGroup : public Component, public AlphaTarget {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;

  /// 0..1; values outside are clamped when drawn.
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  float GetAnimatedAlpha() const override { return alpha; }
  void SetAnimatedAlpha(float a) override { alpha = a; }

  /// Product of the alphas of the enabled groups on `object` and its ancestors.
  static float AlphaOf(const GameObject& object);
  /// False when an enabled group on `object` or an ancestor is not interactable.
  static bool InteractableAt(const GameObject& object);
  /// False when an enabled group on `object` or an ancestor does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace platform
