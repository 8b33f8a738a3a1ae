#pragma once
// The description of one alert popup.
#include <string>
#include <vector>

#include "ui/PopupAction.h"
#include "ui/SignType.h"

/// What PopupManager::Show builds: empty title and message rows are hidden; no actions
/// make a notice that closes itself.
struct Popup {
  std::string title;
  std::string message;
  SignType signType = SignType::None;
  /// The buttons, in display order.
  std::vector<PopupAction> popupActions;

  /// Appends one button.
  void AddAction(PopupAction action) { popupActions.push_back(std::move(action)); }
};
