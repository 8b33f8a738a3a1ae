#pragma once
// The render pass of the frame, screenshots and draw statistics.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/gfx/Texture.h"

namespace platform {

class Engine;

/// Static entry points of the renderer.
class Graphics {
 public:
  /// Adds the render pass to the engine's Render phase; a later Attach replaces it.
  static void Attach(Engine& engine);
  /// Brings every renderer's draw data up to date and draws every active camera by depth,
  /// then raises OnRenderScreen for the screen canvases. Does nothing without a GfxDevice.
  static void RenderFrame();
  /// Raised after the cameras, with the screen target bound, for screen-space drawing.
  static Event<>& OnRenderScreen();

  /// false draws every object with its own draw call (for measurement only).
  static void SetBatching(bool enabled);
  static bool Batching();
  /// Draw calls of the last RenderFrame.
  static int DrawCallsLastFrame();
  /// Bytes of vertex and index data the last RenderFrame sent to the GPU (textures aside).
  static size_t BytesUploadedLastFrame();

  /// The screen as last drawn (bottom row first), or nullptr without a device.
  static std::shared_ptr<Texture> CaptureScreen();
  /// Writes the screen as an RGB PNG; false (logged) on failure.
  static bool SaveScreenshot(const std::string& path);
};

}  // namespace platform
