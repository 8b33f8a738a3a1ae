#include "platform/widgets/WidgetWalk.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(GameObject& object, ClipBox clip, float alpha,
           const std::function<void(Graphic&, const ClipBox&, float)>& visit) {
  if (!object.ActiveInHierarchy()) return;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  }
  if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
    Rect box = ScreenBoundsOf(object);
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

Rect ScreenBoundsOf(GameObject& object) {
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return {};
  Rect r = rt->GetRect();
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
  Visit(canvas.GetGameObject(), ClipBox{}, alpha, visit);
}

}  // namespace platform
