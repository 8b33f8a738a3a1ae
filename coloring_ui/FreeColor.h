#pragma once
// One freestyle swatch.
#include <string>

#include "engine/ColoringScreenPort.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On a swatch object whose UIImage shows the colour; `active` is its selection mark.
class FreeColor : public platform::Component, public platform::PointerDownHandler, public FreeColorPort {
 public:
  FreeColor() = default;
  FreeColor(const FreeColor&) = default;

  platform::Ref<platform::UIImage> active;
  platform::Color myColor{0, 0, 0, 0};

  /// Takes the colour of `_color` (RRGGBB or RRGGBBAA; anything else is black, logged)
  /// and hides the mark.
  void Init(const std::string& _color);
  /// Selects this swatch: its mark, SVGManager.freestyleColor and currentFreeColor.
  void OnClick();
  /// Hides the mark.
  void Deactivate() override;

  void OnPointerDown(platform::PointerEventData&) override { OnClick(); }
};
