#pragma once
// The window (or headless surface) and its OpenGL ES 3 context.
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;

namespace platform {

/// How to open the drawing surface.
struct GfxDeviceOptions {
  int width = 540;  ///< window size in screen points (pixels when headless)
  int height = 960;
  bool headless = false;  ///< SDL's offscreen video driver: no display needed
  bool fullscreen = false;
  bool vsync = true;
  int samples = 4;  ///< multisampling of the screen (1 = off)
  std::string title = "Huefill";
};

class RenderTarget;

/// Owns SDL's video subsystem, the window and the GL context; one at a time. Every other
/// gfx object that touches GL needs a live device; objects outliving it release nothing.
class GfxDevice {
 public:
  /// Opens the window and context; returns nullptr (and logs why) when that fails.
  static std::unique_ptr<GfxDevice> Create(const GfxDeviceOptions& options);
  /// The live device, or nullptr.
  static GfxDevice* Current();
  ~GfxDevice();
  GfxDevice(const GfxDevice&) = delete;
  GfxDevice& operator=(const GfxDevice&) = delete;

  /// Size of the screen in pixels (the drawable size; larger than the window on HiDPI).
  int PixelWidth() const { return pixelWidth; }
  int PixelHeight() const { return pixelHeight; }
  bool Headless() const { return options.headless; }
  SDL_Window* Window() const { return window; }

  /// Follows a window resize: the screen target takes the new drawable size.
  void RefreshSize();
  /// What the cameras without their own target draw into: the window's multisampled surface
  /// itself, or where the driver offers none, a multisampled target copied to the window.
  RenderTarget& ScreenTarget() { return *screen; }
  /// Shows the frame drawn: swaps buffers, copying a separate screen target to the window
  /// first (headless: only flushes).
  /// Waits until the frame before this one has been drawn, so that at most two frames
  /// are ever queued in the driver: a software rasteriser otherwise keeps every frame the
  /// game outruns it by in memory.
  void Present();

  /// Draw calls issued since the last ResetFrameStats (benchmarks).
  int DrawCalls() const { return drawCalls; }
  void CountDrawCall() { ++drawCalls; }
  void ResetFrameStats() { drawCalls = 0; }

 private:
  GfxDevice() = default;
  GfxDeviceOptions options;
  SDL_Window* window = nullptr;
  void* context = nullptr;
  int pixelWidth = 0, pixelHeight = 0;
  std::unique_ptr<RenderTarget> screen;
  int drawCalls = 0;
  void* previousFrame = nullptr;  // GLsync of the last presented frame
  void ThrottleFrames();
};

}  // namespace platform
