#pragma once
// Flags while a palette strip is dragged, so that the colouring logic ignores those touches.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On a palette strip's scroll view object (the numbered colours, the freestyle swatches); it
/// receives the same drag events as the view. The colouring screen asks its strips.
class PaletteScroll : public platform::Component, public platform::BeginDragHandler, public platform::EndDragHandler {
 public:
  PaletteScroll() = default;
  PaletteScroll(const PaletteScroll&) = default;

  /// True from the start to the end of a drag on this strip.
  bool IsDragging = false;

  void OnBeginDrag(platform::PointerEventData&) override { IsDragging = true; }
  void OnEndDrag(platform::PointerEventData&) override { IsDragging = false; }

 protected:
  /// A drag cut short by the bar's disappearance never leaves the flag set.
  void OnDisable() override { IsDragging = false; }
};
