#pragma once
// One button of a popup.
#include <functional>
#include <string>

#include "ui/ActionType.h"
#include "ui/ColorCode.h"

/// The label, fill and callback of one popup button.
struct PopupAction {
  std::string name;
  ColorCode colorCode = ColorCode::CC_GREEN;
  ActionType actionType = ActionType::Yes;
  /// Runs when the button is pressed, before the popup closes; may be empty.
  std::function<void()> action;
};
