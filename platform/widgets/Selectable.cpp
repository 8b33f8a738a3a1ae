/*
 * Tracks whether a control is pressed and shows it by tint and scale. Awake registers the control
 * as its graphic's tint source, and CurrentTint derives the colour from the state at the time of
 * the call. The scale is written to the transform instead, so each path that ends a press must
 * also undo it.
 */
#include "platform/widgets/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"

namespace platform {

// A copy starts released; its target graphic handle is redirected to the copy's.
Selectable::Selectable(const Selectable& o)
    : Component(o), targetGraphic(o.targetGraphic), tints(o.tints), interactable(o.interactable) {}

void Selectable::Awake() {
  Component::Awake();
  if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.Get()) g->tintSource = this;
}

// Ends a press in progress; enabling the control again does not restore it, a new pointer down is
// needed.
void Selectable::SetInteractable(bool value) {
  interactable = value;
  if (!value && pressed) {
    pressed = false;
    ApplyPressedScale(false);
  }
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(GetGameObject()); }

Color Selectable::CurrentTint() const {
  // Checked first, since a canvas group can disable the control while it is still marked pressed.
  if (!IsInteractable()) return tints.disabled;
  return pressed ? tints.pressed : tints.normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed = true;
  ApplyPressedScale(true);
}

// No interactable check: a control disabled during the press must still be released.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed = false;
  ApplyPressedScale(false);
}

void Selectable::OnDisable() {
  pressed = false;
  ApplyPressedScale(false);
  Component::OnDisable();
}

// `scaled` makes repeated calls harmless: two downs shrink once, and a release without a press
// changes nothing. With 0.96, a scale of 1 becomes 0.96 and returns to 1. The factor must stay the
// same during a press, because the release divides by its current value.
void Selectable::ApplyPressedScale(bool on) {
  if (tints.pressedScale == 1) return;
  Transform& t = GetTransform();
  if (on && !scaled) {
    scaleBeforePress = t.LocalScale().x;
    Vec3 s = t.LocalScale();
    t.SetLocalScale({s.x * tints.pressedScale, s.y * tints.pressedScale, s.z});
    scaled = true;
  } else if (!on && scaled) {
    Vec3 s = t.LocalScale();
    // Undo our factor only, so a scale animation running meanwhile is not overridden.
    float f = tints.pressedScale != 0 ? 1.0f / tints.pressedScale : 1.0f;
    t.SetLocalScale({s.x * f, s.y * f, s.z});
    scaled = false;
  }
}

}  // namespace platform
