/*
 * Works out a widget's size from its parent chain and writes the matching local position to its
 * transform. Sizes are computed on demand, while positions are stored in the transform together
 * with the reference point they were placed against. The setters that move the reference read the
 * anchored position and place it again, and the layout pass does the same through UpdateLayout.
 * Screen conversions go through the root canvas's matrices.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/detail/WidgetWalk.h"

namespace platform {

RectTransform* RectTransform::ParentRectTransform() const {
  GameObject* parent = GetGameObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* parent = ParentRectTransform();
  return parent ? parent->GetRect() : Rect{};
}

// Recursive: ParentRect asks the parent for its rectangle, which asks its own parent, until a
// driven size or an object without a parent rectangle ends the chain. Nothing is cached, so a
// changed ancestor counts at once.
Vec2 RectTransform::Size() const {
  if (drivenSize) return drivenSizeValue;
  Rect p = ParentRect();
  return Vec2(p.width, p.height) * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::GetRect() const {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// With a parent rectangle from x -200, width 400, anchors 0.25 and 0.75 give -100 and 100; a pivot
// of 0.5 then puts the reference at 0.
Vec2 RectTransform::AnchorReference() const {
  Rect p = ParentRect();
  Vec2 origin(p.x, p.y), size(p.width, p.height);
  Vec2 a0 = origin + size * anchorMin, a1 = origin + size * anchorMax;
  return a0 + (a1 - a0) * pivot;
}

// Under the same parent the live transform wins, so a move made directly on it is picked up. It is
// measured against the stored reference, not a fresh one, or a resized parent would look like a
// move of this widget. After re-parenting, the local position belongs to the old reference, so the
// stored value is used.
Vec2 RectTransform::AnchoredPosition() const {
  if (placed && lastParent.Get() == GetGameObject().Parent()) {
    Vec3 local = GetTransform().LocalPosition();
    return Vec2(local.x, local.y) - lastReference;
  }
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  anchoredPosition = value;
  lastReference = AnchorReference();
  lastParent = GetGameObject().Parent();
  placed = true;
  Transform& t = GetTransform();
  Vec3 local = t.LocalPosition();
  Vec2 want = lastReference + value;
  if (local.x != want.x || local.y != want.y) t.SetLocalPosition({want.x, want.y, local.z});
}

void RectTransform::SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax); }

void RectTransform::SetAnchorMax(Vec2 value) { SetAnchors(anchorMin, value); }

// The offset stays and the transform moves: in a 400 wide parent with a centred pivot, going from
// centre to left anchors shifts the reference by -200, and local x with it.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Vec2 ap = AnchoredPosition();
  anchorMin = min;
  anchorMax = max;
  SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vec2 value) {
  Vec2 ap = AnchoredPosition();
  pivot = value;
  SetAnchoredPosition(ap);
}

// No placement needed: the reference point depends on the parent, anchors and pivot, not on this
// size.
void RectTransform::SetSizeDelta(Vec2 value) { sizeDelta = value; }

// Size() solved for the delta: 300 wide in a 400 wide parent with anchors 0 and 1 stores -100. A
// driven size still takes precedence.
void RectTransform::SetSize(Vec2 size) {
  Rect p = ParentRect();
  sizeDelta = size - Vec2(p.width, p.height) * (anchorMax - anchorMin);
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 size, Vec2 offset) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = size;
  SetAnchoredPosition(offset);
}

void RectTransform::Stretch(Vec4 margins) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Left and bottom margins move the minimum corner in, right and top the maximum one.
  sizeDelta = {-(margins.x + margins.z), -(margins.y + margins.w)};
  // The pivot's point sits at the pivot's fraction of the shrunk rectangle.
  SetAnchoredPosition(Vec2(margins.x, margins.y) + pivot * sizeDelta);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = GetRect();
  const Transform& t = GetTransform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.YMax(), 0});
  corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0});
  corners[3] = t.TransformPoint({r.XMax(), r.y, 0});
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
  Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (!canvas) return false;
  Mat4 toClip = canvas->ViewProjection() * canvas->WorldToTarget() * GetTransform().LocalToWorld();
  return ScreenToLocalPlane(toClip, canvas->TargetPixelSize(), screenPoint, local);
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (!canvas) return {0, 0};
  Vec4 clip = canvas->ViewProjection() * canvas->WorldToTarget() * GetTransform().LocalToWorld() * Vec4(local, 0, 1);
  // A zero w has no projection and would divide by zero; the result is then (0, 0), as without a
  // canvas.
  if (clip.w == 0) return {0, 0};
  Vec2 ndc = Vec2(clip) / clip.w;
  return (ndc + 1.0f) * 0.5f * canvas->TargetPixelSize();
}

// Reads the offset against the old reference, then places it against the new one.
void RectTransform::UpdateLayout() { SetAnchoredPosition(AnchoredPosition()); }

void RectTransform::SetDrivenSize(bool driven, Vec2 size) {
  drivenSize = driven;
  drivenSizeValue = size;
}

void RectTransform::Awake() {
  Component::Awake();
  // A setter may have placed the widget before Awake; that position must stand.
  if (!placed) SetAnchoredPosition(anchoredPosition);
}

}  // namespace platform
