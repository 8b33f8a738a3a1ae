#pragma once
// The widget layer's place in the frame: layout, events and drawing of the canvases.
namespace platform {

class Engine;
class Canvas;

/// One call sets the widget layer up for an engine.
class UiSystem {
 public:
  /// Lays out and hit-tests the canvases in the UI-events phase (EventSystem::Attach)
  /// and draws the screen canvases after the cameras (Graphics::OnRenderScreen). A later
  /// Attach replaces the earlier one.
  static void Attach(Engine& engine);
  /// Lays out every root canvas now: canvas rectangles, layout groups, anchors.
  static void UpdateLayout();
  /// Draws every root canvas into the bound target (the render pass calls this).
  static void DrawCanvases();
  /// Draw calls of the last DrawCanvases.
  static int DrawCallsLastFrame();
};

}  // namespace platform
