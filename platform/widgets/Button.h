#pragma once
// A control that is pressed and released.
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

/// Raises onPointerDown when a finger comes down on it and onClick when the finger is
/// lifted over it without a drag in between; neither while not interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;

  WidgetEvent<> onClick;
  WidgetEvent<> onPointerDown;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  /// Raises onClick as a press would (interactable or not); scripts and tests.
  void Press();
};

}  // namespace platform
