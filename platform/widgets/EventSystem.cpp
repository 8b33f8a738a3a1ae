/*
 * Turns the input layer's touches into handler calls on game objects, once per frame through the
 * phase handler that Attach installs. Process refreshes the layout, hit-tests each touch and runs
 * the press, move and release steps, which share one PointerEventData per finger. That record
 * lives until the finger is released or disappears. Targets are found by climbing from the hit
 * object to the nearest ancestor with the wanted handler. Handlers may change the scene, so
 * components are checked again before each call.
 */
#include "platform/widgets/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Display.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/detail/WidgetWalk.h"

namespace platform {

namespace {

struct State {
  // A std::map keeps a reference to one entry valid while others are added or erased; Process
  // holds such references while handlers run.
  std::map<int, PointerEventData> pointers;
  float dragThreshold = 14;
  // Attach raises this so that phase handlers from earlier calls, which are not removed, see an
  // old number and do nothing.
  unsigned attachGeneration = 0;
  // "Over a widget" answers, cached for one frame.
  uint64_t overFrame = ~0ull;
  std::map<int, bool> over;
};

State& S() { return EngineState<State>(); }

// The first object from `start` up whose active, enabled components implement T.
template <class T>
GameObject* FindHandler(GameObject* start) {
  // An inactive object is passed over but the climb goes on, so a handler on an active ancestor is
  // still found.
  for (GameObject* o = start; o; o = o->Parent()) {
    if (!o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<T*>(c)) return o;
    }
  }
  return nullptr;
}

// Calls `fn` on every handler of T on `object`; the list is taken first because handlers
// may add, remove or destroy components.
template <class T, class Fn>
void Send(GameObject* object, Fn&& fn) {
  if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<T*>(c)) targets.emplace_back(c);
  }
  // Each Ref is resolved just before its call, so a component that an earlier handler destroyed or
  // disabled is skipped.
  for (Ref<Component>& r : targets)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
      if (T* t = dynamic_cast<T*>(c)) fn(*t);
}

// Every enabled mask from the object itself up to the root must contain the point. A mask without
// a RectTransform, or one whose local space the point cannot be mapped into, rejects the hit.
bool InsideMasks(GameObject& object, Vec2 screen) {
  for (GameObject* o = &object; o; o = o->Parent()) {
    RectMask* m = o->GetComponent<RectMask>();
    if (!m || !m->Enabled()) continue;
    RectTransform* rt = o->GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenToLocal(screen, local) || !rt->GetRect().Contains(local)) return false;
  }
  return true;
}

float ThresholdPixels() {
  return S().dragThreshold * ReferenceScreen::PixelsPerUnit(static_cast<float>(Display::PixelHeight()));
}

// Handlers see a fixed order: up, click, end of drag. The `dragging` flag keeps its value until
// all three are done.
void Release(PointerEventData& data) {
  Send<PointerUpHandler>(data.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  if (data.eligibleForClick) {
    GameObject* clickTarget = FindHandler<PointerClickHandler>(data.pointerCurrentRaycast.Get());
    // Release and press must resolve to the same object. Sliding to another control gives no
    // click, while moving between two plain children of one button still does.
    if (clickTarget && clickTarget == data.pointerPress.Get())
      Send<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) Send<EndDragHandler>(data.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.eligibleForClick = false;
}

void Press(PointerEventData& data, GameObject* hit) {
  data.pressPosition = data.position;
  data.pointerPressRaycast = hit;
  data.eligibleForClick = true;
  data.dragging = false;
  GameObject* press = FindHandler<PointerDownHandler>(hit);
  // `pointerPress` is set only after this call, so OnPointerDown does not yet find the new object
  // there.
  if (press) Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  else press = FindHandler<PointerClickHandler>(hit);
  data.pointerPress = press;
  // The drag target is fixed at the press and may be an ancestor of the pressed object. It stays
  // the target when the finger leaves it.
  GameObject* drag = FindHandler<DragHandler>(hit);
  data.pointerDrag = drag;
  if (drag)
    Send<InitializePotentialDragHandler>(drag,
                                         [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void Move(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  // Distance is measured from the press point, not summed over frames, so small jitter does not
  // add up to a drag.
  if (!data.dragging && glm::length(data.position - data.pressPosition) >= ThresholdPixels()) {
    data.dragging = true;
    Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    // The drag takes the finger over from a different pressed control: no click.
    if (data.pointerPress.Get() != drag) {
      Send<PointerUpHandler>(data.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress = nullptr;
      data.eligibleForClick = false;
    }
  }
  // The frame that starts the drag also delivers its movement, right after OnBeginDrag.
  if (data.dragging && data.delta != Vec2(0, 0)) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
}

}  // namespace

void EventSystem::Attach(Engine& engine) {
  State& s = engine.State<State>();
  unsigned generation = ++s.attachGeneration;
  // Fingers held at this moment lose their record without an up or end-drag call.
  s.pointers.clear();
  engine.AddPhaseHandler(FramePhase::UIEvents, [generation] {
    if (generation == S().attachGeneration) Process();
  });
  Input::SetPointerOverUI([](int fingerId) { return IsPointerOverGameObject(fingerId); });
}

void EventSystem::Process() {
  State& s = S();
  // Rectangles must be current before the hit tests below.
  UiSystem::UpdateLayout();
  const std::vector<Touch>& touches = Input::Touches();
  // Fingers that vanished without an end (an input reset) are released quietly.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (!present) {
      PointerEventData& d = it->second;
      // Only the click is suppressed: up and end of drag are still sent, so controls do not stay
      // pressed or dragged.
      d.eligibleForClick = false;
      Release(d);
      it = s.pointers.erase(it);
    } else {
      ++it;
    }
  }
  // Loops over a copy, so a handler that changes the input layer's list cannot invalidate the
  // iteration.
  for (const Touch& t : std::vector<Touch>(touches)) {
    PointerEventData& d = s.pointers[t.fingerId];
    d.pointerId = t.fingerId;
    d.position = t.position;
    d.delta = t.deltaPosition;
    GameObject* hit = RaycastTop(t.position);
    d.pointerCurrentRaycast = hit;
    if (t.phase == TouchPhase::Began) Press(d, hit);
    // A touch that began and moved within one frame can start a drag at once. An ending touch
    // delivers its last movement before the release.
    if (t.phase != TouchPhase::Began || d.delta != Vec2(0, 0)) Move(d);
    if (t.phase == TouchPhase::Ended) {
      // Erased only after the release, so PressedObject still answers inside the up and click
      // handlers.
      Release(d);
      s.pointers.erase(t.fingerId);
    }
  }
}

std::vector<WidgetHit> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<WidgetHit> hits;
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  // This loop and the insertion of `inCanvas` both run backwards, which turns draw order into
  // topmost first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<WidgetHit> inCanvas;
    Canvas& canvas = **it;
    const Mat4 worldToClip = canvas.ViewProjection() * canvas.WorldToTarget();
    const Vec2 pixels = canvas.TargetPixelSize();
    WalkGraphics(canvas, [&](Graphic& g, const ClipBox& clip, float) {
      if (!g.raycastTarget) return;
      // The clip box is tested in screen pixels; InsideMasks below tests each mask in its own
      // local space.
      if (clip.active && !clip.pixels.Contains(screenPoint)) return;
      GameObject& o = g.GetGameObject();
      Vec2 local;
      if (!ScreenToLocalPlane(worldToClip * g.GetTransform().LocalToWorld(), pixels, screenPoint, local) ||
          !g.HitTest(local))
        return;
      if (!CanvasGroup::BlocksRaycastsAt(o) || !InsideMasks(o, screenPoint)) return;
      inCanvas.push_back({&g, &o});
    });
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) {
  std::vector<WidgetHit> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().object;
}

// The first answer for a finger is kept for the rest of the frame, so later calls skip the
// raycast. A negative id uses the mouse position; an id without a current touch gives false.
bool EventSystem::IsPointerOverGameObject(int fingerId) {
  State& s = S();
  uint64_t frame = Engine::Current() ? Time::FrameCount() : 0;
  if (frame != s.overFrame) {
    s.over.clear();
    s.overFrame = frame;
  }
  if (auto it = s.over.find(fingerId); it != s.over.end()) return it->second;
  Vec2 position = Input::MousePosition();
  if (fingerId >= 0) {
    bool found = false;
    for (const Touch& t : Input::Touches())
      if (t.fingerId == fingerId) {
        position = t.position;
        found = true;
      }
    if (!found) return s.over[fingerId] = false;
  }
  return s.over[fingerId] = RaycastTop(position) != nullptr;
}

float EventSystem::DragThreshold() { return S().dragThreshold; }
// Negative values become 0, at which a drag begins on the first Move after the press even without
// movement.
void EventSystem::SetDragThreshold(float units) { S().dragThreshold = std::max(0.0f, units); }

// Gives nullptr once a drag on a different object has taken the finger over.
GameObject* EventSystem::PressedObject(int fingerId) {
  auto it = S().pointers.find(fingerId);
  return it == S().pointers.end() ? nullptr : it->second.pointerPress.Get();
}

}  // namespace platform
