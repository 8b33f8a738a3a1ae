#pragma once
// Sends touches to widgets: hit-testing, press, click and drag.
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/widgets/PointerEvents.h"

namespace platform {

class Engine;
class Graphic;

/// One hit of a raycast through the widgets.
struct WidgetHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

/// Runs in the UI-events phase of the frame: for every touch of the input layer it
/// hit-tests the widgets of every root canvas, topmost first (the last drawn is hit
/// first; only active raycast targets inside their masks and under groups that block
/// raycasts count), and sends pointer down, up, click, drag begin, drag and drag end.
/// It answers the input layer's "is the pointer over a widget". Its pointers and settings
/// belong to the running engine.
class EventSystem {
 public:
  /// Plugs the event system into `engine`'s UI-events phase and answers
  /// Input::IsPointerOverUI. A later Attach replaces the earlier one.
  static void Attach(Engine& engine);
  /// Processes this frame's touches (the attached phase calls it).
  static void Process();

  /// Raycast targets under a screen point, topmost first.
  static std::vector<WidgetHit> RaycastAll(Vec2 screenPoint);
  /// The topmost raycast target under a screen point, or nullptr.
  static GameObject* RaycastTop(Vec2 screenPoint);
  /// True when finger `fingerId` (-1: the primary pointer) is over a raycast target.
  static bool IsPointerOverGameObject(int fingerId = -1);

  /// How far a finger moves before a drag begins, in layout units of a 1920-high screen
  /// (converted with the screen's height); default 14.
  static float DragThreshold();
  static void SetDragThreshold(float layoutUnits);

  /// The object that received the pointer down of a held finger, or nullptr.
  static GameObject* PressedObject(int fingerId);
};

}  // namespace platform
