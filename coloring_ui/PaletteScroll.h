#pragma once
// Flags while the palette bar is dragged, so that the colouring logic ignores those touches.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the palette bar's scroll view object; it receives the same drag events as the view.
class PaletteScroll : public platform::Component, public platform::BeginDragHandler, public platform::EndDragHandler {
 public:
  PaletteScroll() = default;
  PaletteScroll(const PaletteScroll&) = default;

  /// True from the start to the end of a drag on the palette bar.
  static inline bool IsDragging = false;

  void OnBeginDrag(platform::PointerEventData&) override { IsDragging = true; }
  void OnEndDrag(platform::PointerEventData&) override { IsDragging = false; }

 protected:
  /// A drag cut short by the bar's disappearance never leaves the flag set.
  void OnDisable() override { IsDragging = false; }
};
