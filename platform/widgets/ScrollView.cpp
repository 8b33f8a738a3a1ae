/*
 * Turns drags into content movement, then lets the content glide and slow down after release. The
 * content's anchored position is the actual scroll state; offsets are read back from it and
 * limited to the scroll range when written. Drag events only move the content, while Update
 * measures the velocity, runs the glide, corrects the range and reports changes. SetContentOffset
 * reports its own change at once and records it, so Update does not report it again.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

// The content's rectangle in the viewport's local units.
Rect ContentInView(const RectTransform& content, const RectTransform& view) {
  // The content need not be a direct child of the viewport: otherwise its bottom-left and
  // top-right world corners are converted, and min and abs keep the rectangle valid if an axis is
  // flipped.
  Rect c = content.GetRect();
  if (content.ParentRectTransform() == &view) {
    // Pure layout maths: right even before this frame's layout pass ran.
    Vec2 pivotAt = content.AnchorReference() + content.AnchoredPosition();
    return {pivotAt.x + c.x, pivotAt.y + c.y, c.width, c.height};
  }
  Vec3 corners[4];
  content.GetWorldCorners(corners);
  Vec3 lo = view.GetTransform().InverseTransformPoint(corners[0]);
  Vec3 hi = view.GetTransform().InverseTransformPoint(corners[2]);
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

}  // namespace

RectTransform* ScrollView::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

// Compares left edges for x and top edges for y: a content top 50 units above the viewport's top
// gives y = 50.
Vec2 ScrollView::ContentOffset() const {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return {0, 0};
  Rect cr = ContentInView(*c, *v), vr = v->GetRect();
  return {vr.x - cr.x, cr.YMax() - vr.YMax()};
}

// Content 1000 high in a viewport 400 high can scroll 600; shorter content gives 0, not a negative
// limit that would break the clamp.
Vec2 ScrollView::MaxOffset() const {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return {0, 0};
  Rect cr = c->GetRect(), vr = v->GetRect();
  return {std::max(0.0f, cr.width - vr.width), std::max(0.0f, cr.height - vr.height)};
}

// Moves by the difference from the current offset, so the content's anchors and pivot do not
// matter. A disabled axis keeps its current offset. No event is raised here; callers or Update do
// that.
void ScrollView::SetOffsetInternal(Vec2 offset) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 current = ContentOffset();
  Vec2 max = MaxOffset();
  Vec2 want = current;
  if (horizontal) want.x = std::clamp(offset.x, 0.0f, max.x);
  if (vertical) want.y = std::clamp(offset.y, 0.0f, max.y);
  Vec2 d = want - current;
  if (d == Vec2(0, 0)) return;
  // Offsets grow as the content moves left and up.
  c->SetAnchoredPosition(c->AnchoredPosition() + Vec2(-d.x, d.y));
}

void ScrollView::SetContentOffset(Vec2 offset) {
  SetOffsetInternal(offset);
  Vec2 now = ContentOffset();
  if (now != previousOffset) {
    previousOffset = now;
    onValueChanged.Invoke(*this, now);
  }
}

Vec2 ScrollView::NormalizedPosition() const {
  Vec2 o = ContentOffset(), m = MaxOffset();
  return {m.x > 0 ? o.x / m.x : 0, m.y > 0 ? o.y / m.y : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 t) { SetContentOffset(glm::clamp(t, Vec2(0), Vec2(1)) * MaxOffset()); }

Vec2 ScrollView::ScreenToViewLocal(Vec2 screen) const {
  Vec2 local{0, 0};
  if (RectTransform* v = ViewRect()) v->ScreenToLocal(screen, local);
  return local;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollView::OnBeginDrag(PointerEventData& data) {
  // One finger owns the drag; a second one is ignored until the first ends.
  if (dragging) return;
  dragging = true;
  dragPointer = data.pointerId;
  // From where the finger came down, so the content stays under the finger.
  dragStartPointer = ScreenToViewLocal(data.pressPosition);
  dragStartOffset = ContentOffset();
  velocity = {0, 0};
  onBeginDrag.Invoke(*this);
}

void ScrollView::OnDrag(PointerEventData& data) {
  if (!dragging || data.pointerId != dragPointer) return;
  // Measured from the start of the drag, not frame by frame, so rounding does not add up. A finger
  // moving up 50 units at sensitivity 1 raises the y offset by 50.
  Vec2 d = (ScreenToViewLocal(data.position) - dragStartPointer) * scrollSensitivity;
  SetOffsetInternal(dragStartOffset + Vec2(-d.x, d.y));
}

// The velocity is left as it is: it becomes the starting speed of the glide.
void ScrollView::OnEndDrag(PointerEventData& data) {
  if (!dragging || data.pointerId != dragPointer) return;
  dragging = false;
  dragPointer = -1;
  onEndDrag.Invoke(*this);
}

// Closes an open drag so that listeners get an end for their begin; a later OnEndDrag finds no
// drag and does nothing.
void ScrollView::OnDisable() {
  if (dragging) {
    dragging = false;
    dragPointer = -1;
    onEndDrag.Invoke(*this);
  }
  velocity = {0, 0};
  Component::OnDisable();
}

void ScrollView::Update() {
  float dt = Time::UnscaledDeltaTime();
  Vec2 offset = ContentOffset();
  Vec2 max = MaxOffset();
  // The measurement divides by the frame time.
  if (dt > 0) {
    if (dragging) {
      if (inertia) {
        Vec2 measured = (offset - previousOffset) / dt;
        // Smooths out jitter: a 1/60 s frame takes one sixth of the new measurement, a frame of
        // 0.1 s or longer all of it. A finger resting before release therefore lets the speed
        // fade.
        velocity = glm::mix(velocity, measured, std::min(dt * 10.0f, 1.0f));
      } else {
        velocity = {0, 0};
      }
    } else if (velocity != Vec2(0, 0)) {
      // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 is 135
      // after one second, however many frames that took.
      velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      // Below 10 units a second the glide is no longer visible.
      if (glm::length(velocity) < 10) velocity = {0, 0};
      // Kept unclamped, because overshooting the range is how the checks below notice an end.
      Vec2 target = offset + velocity * dt;
      SetOffsetInternal(target);
      offset = ContentOffset();
      // An end stops the glide on that axis.
      if (target.x < 0 || target.x > max.x) velocity.x = 0;
      if (target.y < 0 || target.y > max.y) velocity.y = 0;
    }
  }
  // A content that shrank leaves no gap.
  if ((vertical && (offset.y < -0.001f || offset.y > max.y + 0.001f)) ||
      (horizontal && (offset.x < -0.001f || offset.x > max.x + 0.001f))) {
    // Writing the offset back clamps it: at 600 with a range shrunk to 450 it becomes 450. The
    // small tolerance above ignores rounding errors.
    SetOffsetInternal(offset);
    offset = ContentOffset();
  }
  // Catches drags, glides and layout changes alike, with one event per frame. The stored offset is
  // also the base for the next velocity measurement.
  if (offset != previousOffset) {
    previousOffset = offset;
    onValueChanged.Invoke(*this, offset);
  }
}

}  // namespace platform
