#pragma once
// Builds the strip of freestyle swatches from the palettes file.
#include <string>

#include "coloring_ui/RootObject.h"
#include "platform/core/Core.h"

/// On the swatch strip of the freestyle controls. When it starts it makes one swatch per
/// colour of every palette, in file order, then removes itself.
class FreestyleColors : public platform::Component {
 public:
  FreestyleColors() = default;
  FreestyleColors(const FreestyleColors&) = default;

  /// Template of one swatch (a FreeColor with its image).
  platform::Ref<platform::GameObject> colorTemplate;
  /// Receives the swatches.
  platform::Ref<platform::GameObject> parent;
  /// Resource path of the palettes file.
  std::string colorsJson = "FreestyleColors.json";
  RootObject palettes;
  /// The strip's anchored y when it was created.
  float positionY = 0;

  /// Sets the strip's anchored position to (0, positionY + banner height × kofSize − 15).
  void ResizeBanner(float kofSize);
  /// Makes the swatches of a palettes file's text under `parent`; returns how many.
  int BuildSwatches(const std::string& json);

 protected:
  void Awake() override;
  void Start() override;
};
