#pragma once
// The root of a tree of widgets: where it is drawn and how layout units map to pixels.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/ReferenceScreen.h"

namespace platform {

class Camera;

enum class CanvasMode {
  Screen,  ///< over the whole screen, after every camera; layout units scale by height
  World,   ///< a rectangle in the world, drawn and hit through `worldCamera`
};

/// Put on the root object of a widget tree, next to its RectTransform (added when missing).
/// A screen canvas's rectangle is the whole screen in layout units: `referenceSize.y`
/// (1920) units high and as wide as the screen's aspect gives, so one unit is
/// screen height / 1920 pixels. A world canvas keeps its own RectTransform size, in its
/// object's local units. A canvas under another canvas is part of that one's tree.
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  CanvasMode mode = CanvasMode::Screen;
  /// The reference layout; only its height decides the scale.
  Vec2 referenceSize{ReferenceScreen::WIDTH, ReferenceScreen::HEIGHT};
  /// Root canvases draw in increasing order (creation order at equal order); later on top.
  int sortingOrder = 0;
  /// The camera a world canvas is drawn and hit through (none: Camera::Main()).
  Ref<Camera> worldCamera;

  /// Screen pixels per layout unit (screen canvases), 1 for world canvases.
  float ScaleFactor() const;
  /// True when no ancestor carries a canvas.
  bool IsRootCanvas() const;
  /// Maps this canvas's local layout units to screen pixels (screen canvases) or to world
  /// units (world canvases).
  Mat4 CanvasToTarget() const;
  /// From world space to the canvas's target space: screen pixels for screen canvases
  /// (the canvas object's own transform is undone), identity for world canvases.
  Mat4 WorldToTarget() const;
  /// From target space to clip space.
  Mat4 ViewProjection() const;
  /// Pixel size of what the canvas is drawn into (the screen, or its camera's target).
  Vec2 TargetPixelSize() const;
  /// The root canvas of the tree `object` belongs to, or nullptr.
  static Canvas* RootOf(const GameObject& object);

  /// Root canvases on active objects, in drawing order (bottom first).
  static std::vector<Canvas*> RootCanvases();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t creationOrder = 0;
};

}  // namespace platform
