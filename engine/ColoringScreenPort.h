#pragma once
// The colouring screen and a freestyle swatch as the colouring logic sees them.
#include <string>

/// The operations of the colouring screen that the colouring logic calls. A stand-in that
/// watches only some of them (a tool, a benchmark) leaves the others as they are: no-ops.
class ColoringScreenPort {
 public:
  virtual ~ColoringScreenPort() = default;
  virtual void PopulatePalette() {}
  /// Ignores ids outside the palette, -1 included.
  virtual void SetButtonComplete(int /*colorID*/) {}
  virtual void ActivateWon() {}
  virtual void DisableSnapCenterButton() {}
  virtual void ShowSnapCenterButton() {}
  virtual void RemoveOverlay() {}
  virtual void SetLoadingText(const std::string& /*text*/) {}
  virtual void ShowTapContext(const std::string& /*text*/) {}
  /// A message the player must see (the message box, shown whatever gates tap messages).
  virtual void ShowNotice(const std::string& /*text*/) {}
  /// A short nudge of the palette button of `colorID` (the cue of a wrong tap).
  virtual void NudgeColor(int /*colorID*/) {}
};

/// A freestyle colour button, as the colouring logic sees it.
class FreeColorPort {
 public:
  virtual ~FreeColorPort() = default;
  virtual void Deactivate() = 0;
};
