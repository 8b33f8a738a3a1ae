#pragma once
// The region id a number label belongs to.
#include "platform/core/Core.h"

/// On every number label; copied with the label template.
class NumberReference : public platform::Component {
 public:
  /// The region id of the label.
  int Id = -1;
};
