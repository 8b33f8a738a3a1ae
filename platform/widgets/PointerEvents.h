#pragma once
// What the event system tells widgets about a touch, and the interfaces that receive it.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

/// One pointer (a finger; the mouse is finger 0 of the input layer) as the event system
/// sees it. Positions are screen pixels from the bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};          ///< movement since the last frame
  Vec2 pressPosition{0, 0};  ///< where the finger came down
  /// The topmost raycast target under the pointer this frame, or none.
  Ref<GameObject> pointerCurrentRaycast;
  /// The raycast target hit when the finger came down.
  Ref<GameObject> pointerPressRaycast;
  /// The object that received pointer down (the first up the chain with a handler).
  Ref<GameObject> pointerPress;
  /// The object that receives the drag events, once a drag began.
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  /// Cleared when the drag takes over the press: no click follows.
  bool eligibleForClick = false;
};

/// Handler interfaces: a component implements the ones it wants. An event goes to the
/// first object from the hit target up through its ancestors that has a component
/// implementing its interface, and to every such component of that object.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  /// Sent to the object that received the pointer down, wherever the finger is lifted.
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// Pointer up over the object that received the pointer down, without a drag between.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  /// Sent at pointer down to the object that would receive a drag (scroll views stop).
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  /// Once the finger has moved past the drag threshold from where it came down.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// Every frame the finger moves during a drag (also in the frame the drag began).
  virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace platform
