/*
 * Turns pointer callbacks into events, asking IsInteractable() only after the base class has
 * handled a press.
 */
#include "platform/widgets/Button.h"

namespace platform {

void Button::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) onPointerDown.Invoke(*this);
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke(*this);
}

void Button::Press() { onClick.Invoke(*this); }

}  // namespace platform
