#pragma once
// The canvas behind the regions: a tap on empty canvas.
#include "engine/ColliderPointer.h"
#include "platform/core/Core.h"

/// On the background object, beside its collider.
class BackgroundCollider : public platform::Component, public ColliderPointerHandler {
 public:
  /// A press that began on the background was released over it: "That area is empty." for
  /// each finger on the screen that is not over a control.
  void OnPointerUpAsButton() override;
};
