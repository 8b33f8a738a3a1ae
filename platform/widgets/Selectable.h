#pragma once
// The base of every control: interactable flag and a pressed and disabled look.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/widgets/PointerEvents.h"

namespace platform {

class Graphic;

/// How a control tints its target graphic in each state; the tint multiplies the
/// graphic's own colour when drawn, so the graphic's colour stays what the game set.
struct ControlTints {
  Color normal = Color::White();
  Color pressed = Color(0.82f, 0.82f, 0.82f, 1);
  Color disabled = Color(0.78f, 0.78f, 0.78f, 0.55f);
  /// Scale of the control's object while pressed (1: none).
  float pressedScale = 0.96f;
};

/// A control that can be pressed. Interactable when its own flag is set and no canvas
/// group above it says otherwise; pressed while a finger that came down on it is held.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& other);

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  /// Own flag and the canvas groups above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  /// The graphic that shows the state (default: the graphic on this object).
  Ref<Graphic> targetGraphic;
  ControlTints tints;

  /// The tint of the current state (normal, pressed or disabled).
  Color CurrentTint() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void ApplyPressedScale(bool on);
  bool interactable = true;
  bool pressed = false;
  bool scaled = false;
  float scaleBeforePress = 1;
};

}  // namespace platform
