#pragma once
// The short-lived message box of the colouring screen.
#include "platform/core/Core.h"

/// On the message box object; pressing the box calls HideContextBox.
class ContextBox : public platform::Component {
 public:
  ContextBox() = default;
  ContextBox(const ContextBox&) = default;

  /// Hides the box at once.
  void HideContextBox() { GetGameObject().SetActive(false); }
};
