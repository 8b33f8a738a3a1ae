#pragma once
// A viewport whose content is dragged, glides on and stops at its ends.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class RectTransform;

/// Moves `content` inside `viewport` (default: this object's rectangle) by dragging.
/// The content is clamped so that it never leaves a gap at either end (a content
/// smaller than the viewport stays at its start). Released while moving, the content
/// glides on with a velocity that decays by `decelerationRate` per second, and stops
/// at an end. Content and viewport are laid out top-down: content position 0 shows the
/// top of the content.
class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  ScrollView() = default;
  ScrollView(const ScrollView&) = default;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  /// Fraction of the velocity left after one second of gliding (0..1).
  float decelerationRate = 0.135f;
  /// Drag movement per pixel of finger movement.
  float scrollSensitivity = 1;

  /// Raised with the content's new offset whenever it moves.
  WidgetEvent<Vec2> onValueChanged;
  WidgetEvent<> onBeginDrag;
  WidgetEvent<> onEndDrag;

  /// How far the content is scrolled from its start, in the content's parent units:
  /// x to the left, y upwards (y grows as the player scrolls down a list).
  Vec2 ContentOffset() const;
  /// Clamped to the scroll range.
  void SetContentOffset(Vec2 offset);
  /// Largest offset on each axis (0 when the content fits).
  Vec2 MaxOffset() const;
  /// 0 at the start, 1 at the end of each axis (0 when the content fits).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 t);
  /// Layout units per second.
  Vec2 Velocity() const { return velocity; }
  void StopMovement() { velocity = {0, 0}; }
  bool IsDragging() const { return dragging; }
  /// The viewport rectangle in use.
  RectTransform* ViewRect() const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  Vec2 ScreenToViewLocal(Vec2 screen) const;
  void SetOffsetInternal(Vec2 offset);
  Vec2 velocity{0, 0};
  Vec2 dragStartPointer{0, 0};
  Vec2 dragStartOffset{0, 0};
  Vec2 previousOffset{0, 0};
  bool dragging = false;
  int dragPointer = -1;
};

}  // namespace platform
