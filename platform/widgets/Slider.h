#pragma once
// A value in a range, set by dragging along a track.
#include "platform/core/Object.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class RectTransform;

/// Left-to-right slider. `fillRect` is stretched from the left of its parent to the
/// value; `handleRect` is anchored at the value. Pressing or dragging on the slider
/// sets the value from the finger's position along the fill's parent.
class Slider : public Selectable, public BeginDragHandler, public DragHandler, public InitializePotentialDragHandler {
 public:
  /// Sliders do not shrink when pressed: the finger sets the value on an unscaled track.
  Slider() { tints.pressedScale = 1; }
  Slider(const Slider&) = default;

  float Value() const { return value; }
  /// Clamped to the range (and rounded with wholeNumbers); raises onValueChanged on change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  /// `max` below `min` is taken as `min`; the value is clamped into the new range.
  void SetRange(float min, float max);
  /// The value as 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  WidgetEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screenPoint);
  float value = 0, minValue = 0, maxValue = 1;
};

}  // namespace platform
