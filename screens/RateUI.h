#pragma once
// The rating panel's two answers.
#include "platform/core/Core.h"

/// On the rating panel; Yes and No are bound to its buttons.
class RateUI : public platform::Component {
 public:
  RateUI() = default;
  RateUI(const RateUI&) = default;

  /// Closes the panel; online, remembers that the player rated and opens the store page.
  void Yes();
  /// Closes the panel.
  void No();
};
