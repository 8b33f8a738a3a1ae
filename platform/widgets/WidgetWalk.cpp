/*
 * Walks a canvas's object tree depth first and hands each enabled graphic to a callback, along
 * with the clip box and opacity gathered on the way down. WalkGraphics seeds the opacity from the
 * groups above the canvas, and Visit narrows the clip and multiplies the opacity at each level.
 * ScreenBoundsOf turns a mask's rectangle into the pixel box used for clipping, while
 * ScreenToLocalPlane goes the other way, from a pixel to a point on a widget.
 */
#include "platform/widgets/detail/WidgetWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

// Boxes that do not overlap give zero size instead of a negative one: x spans 0 to 10 and 20 to 30
// give x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `clip` and `alpha` are copies, so what one branch changes reaches its descendants but not its
// siblings.
void Visit(GameObject& object, ClipBox clip, float alpha,
           const std::function<void(Graphic&, const ClipBox&, float)>& visit) {
  if (!object.ActiveInHierarchy()) return;
  // Groups get a pass of their own before any graphic is visited, so a group fades its object's
  // graphics whatever the component order. Nested groups multiply: 0.5 inside 0.5 gives 0.25.
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  }
  if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
    Rect box = ScreenBoundsOf(object);
    // A nested mask can only shrink the box it inherits.
    clip.pixels = clip.active ? Intersect(clip.pixels, box) : box;
    clip.active = true;
  }
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c)) visit(*g, clip, alpha);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), clip, alpha, visit);
}

}  // namespace

bool ScreenToLocalPlane(const Mat4& localToClip, Vec2 targetPixels, Vec2 screen, Vec2& local) {
  if (targetPixels.x <= 0 || targetPixels.y <= 0) return false;
  Mat4 fromClip = glm::inverse(localToClip);
  // Maps pixels to -1..1: on a 200 by 100 target, pixel (150, 50) becomes (0.5, 0). Y is not
  // flipped, so `screen` must count in the same direction as clip-space y.
  Vec2 ndc = screen / targetPixels * 2.0f - 1.0f;
  // The same pixel at both ends of the depth range gives two points on the view ray.
  Vec4 a = fromClip * Vec4(ndc, -1, 1), b = fromClip * Vec4(ndc, 1, 1);
  if (a.w == 0 || b.w == 0) return false;
  Vec3 p0 = Vec3(a) / a.w, p1 = Vec3(b) / b.w;
  float dz = p1.z - p0.z;
  if (std::abs(dz) < 1e-12f) {
    // A view whose depth does not vary along the ray: it meets the plane only if it lies on it.
    if (std::abs(p0.z) > 1e-3f) return false;
    local = Vec2(p0);
    return true;
  }
  // Solves for z = 0 along the ray: with p0.z = 2 and p1.z = -6, dz is -8 and the factor 0.25.
  Vec3 p = p0 + (p1 - p0) * (-p0.z / dz);
  local = Vec2(p);
  return true;
}

Rect ScreenBoundsOf(GameObject& object) {
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return {};
  Rect r = rt->GetRect();
  // All four corners are needed because a rotated rectangle can have its extremes at any of them.
  Vec2 pts[4] = {rt->LocalToScreen({r.x, r.y}), rt->LocalToScreen({r.XMax(), r.y}),
                 rt->LocalToScreen({r.XMax(), r.YMax()}), rt->LocalToScreen({r.x, r.YMax()})};
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void WalkGraphics(Canvas& canvas, const std::function<void(Graphic&, const ClipBox&, float alpha)>& visit) {
  // Groups above the canvas object itself count too (a canvas inside a faded panel).
  float alpha = 1;
  if (GameObject* parent = canvas.GetGameObject().Parent()) alpha = CanvasGroup::AlphaOf(*parent);
  // The walk starts without a clip, so masks above the canvas object do not count, unlike groups.
  Visit(canvas.GetGameObject(), ClipBox{}, alpha, visit);
}

}  // namespace platform
