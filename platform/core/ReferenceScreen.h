#pragma once
// The portrait layout every screen canvas is laid out in.

namespace platform {

/// Screen canvases are 1920 layout units high, scaled to the screen by height, and as wide
/// as the screen's aspect gives (1080 on a 9:16 screen).
struct ReferenceScreen {
  static constexpr float WIDTH = 1080;
  static constexpr float HEIGHT = 1920;

  /// Screen pixels per layout unit on a screen `pixelHeight` pixels high.
  static constexpr float PixelsPerUnit(float pixelHeight) { return pixelHeight / HEIGHT; }
};

}  // namespace platform
