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
  /// When nothing that shows changed since the last drawn frame (no renderer, camera,
  /// texture or screen-space content, no camera drawing into a texture, no RequestRedraw)
  /// the screen keeps its picture and nothing is drawn.
  static void RenderFrame();
  /// Raised before anything is drawn, so that screen-space drawing can prepare its content
  /// and call RequestRedraw when it differs from the last drawn frame's.
  static Event<>& OnPrepareScreen();
  /// Raised after the cameras, with the screen target bound, for screen-space drawing.
  static Event<>& OnRenderScreen();
  /// The next RenderFrame draws even if nothing changed (the window was uncovered, say).
  static void RequestRedraw();
  /// Whether the last RenderFrame drew (false: the screen kept its picture).
  static bool LastFrameDrawn();
  /// RenderFrame calls that drew, since the engine started.
  static uint64_t FramesDrawn();

  /// false draws every object with its own draw call (for measurement only).
  /// Makes room for `vertices` more vertices of renderers about to come (see DrawBatcher::Reserve);
  /// gives the vertices already there that the next frame's drawing writes again for it.
  static size_t ReserveVertices(size_t vertices);
  static void SetBatching(bool enabled);
  static bool Batching();
  /// Draw calls of the last RenderFrame that drew.
  static int DrawCallsLastFrame();
  /// Bytes of vertex and index data the last RenderFrame sent to the GPU (textures aside).
  static size_t BytesUploadedLastFrame();

  /// The screen as last drawn (bottom row first), or nullptr without a device.
  static std::shared_ptr<Texture> CaptureScreen();
  /// Writes the screen as an RGB PNG; false (logged) on failure.
  static bool SaveScreenshot(const std::string& path);
};

}  // namespace platform
