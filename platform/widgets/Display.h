#pragma once
// The size of the screen that canvases lay out against.
namespace platform {

/// Pixel size of the screen: the live GfxDevice's drawable, else a size set for tests and
/// tools without a device (default 1080 x 1920).
class Display {
 public:
  static int PixelWidth();
  static int PixelHeight();
  /// Replaces the device's size (both > 0), or clears the override (either <= 0).
  static void SetOverride(int pixelWidth, int pixelHeight);
};

}  // namespace platform
