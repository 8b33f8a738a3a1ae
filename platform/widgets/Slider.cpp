/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and the handle. Pointer
 * events become a fraction of the track's width, then a value, and end in Set like the other
 * changes. Set limits the value, updates the visuals and then notifies.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Passing 5 and 2 gives the range 5 to 5. Going through Set pulls the old value into the new range
// and notifies if it changed.
void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = std::max(min, max);
  Set(value, true);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero; it counts as the start.
  if (maxValue - minValue <= 0) return 0;
  return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
  // NaN would pass through the clamp and stay in the value.
  if (!std::isfinite(v)) return;
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  if (v == value) {
    // The value may be the same while the range changed, which moves the fill and handle.
    UpdateVisuals();
    return;
  }
  value = v;
  // Before the event, so listeners see the slider already in its new position.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(*this, value);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  // At 0.25 the fill's anchors span the left quarter of its parent. SetAnchors keeps offset and
  // size delta, so padding survives.
  if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0, 0}, {t, 1});
  if (RectTransform* handle = handleRect.Get()) handle->SetAnchors({t, 0}, {t, 1});
}

// The track is the parent of the fill or handle, because those move with the value themselves. On
// a track from x -100, width 200, a local x of 50 gives 0.75; points beyond the ends are clamped.
void Slider::SetFromPointer(Vec2 screen) {
  RectTransform* track = nullptr;
  if (RectTransform* f = fillRect.Get()) track = f->ParentRectTransform();
  if (!track)
    if (RectTransform* h = handleRect.Get()) track = h->ParentRectTransform();
  if (!track) track = GetGameObject().GetComponent<RectTransform>();
  if (!track) return;
  Vec2 local;
  if (!track->ScreenToLocal(screen, local)) return;
  Rect r = track->GetRect();
  if (r.width <= 0) return;
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnBeginDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

// Uses the absolute position, so a finger that leaves the track and returns causes no drift.
void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace platform
