/*
 * Keeps a list of awake canvases in the engine state and works out the matrices that take their
 * contents to clip space. Awake enters a canvas in the list with a rising number, which later
 * breaks ties in drawing order; OnDestroy and the destructor take it out. Coordinates go through
 * two steps: WorldToTarget gives pixels for a screen canvas and leaves world units alone for a
 * world one, then ViewProjection takes that space to clip space. Both steps must therefore branch
 * on the mode in the same way.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/widgets/Display.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {
struct Canvases {
  std::vector<Canvas*> all;
  uint64_t nextCreationOrder = 1;
};
Canvases& State() { return EngineState<Canvases>(); }
std::vector<Canvas*>& Registry() { return State().all; }
}  // namespace

// creationOrder is not copied and the copy is not registered here; its own Awake does both.
Canvas::Canvas(const Canvas& o)
    : Component(o),
      mode(o.mode),
      referenceSize(o.referenceSize),
      sortingOrder(o.sortingOrder),
      worldCamera(o.worldCamera) {}

Canvas::~Canvas() {
  // Repeats the removal in OnDestroy for a canvas that goes without it; when the pointer is
  // already gone this does nothing.
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::Awake() {
  Component::Awake();
  creationOrder = State().nextCreationOrder++;
  Registry().push_back(this);
  if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnDestroy() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  Component::OnDestroy();
}

float Canvas::ScaleFactor() const {
  if (mode == CanvasMode::World) return 1;
  // Heights below 1 count as 1, so a zero reference height cannot divide by zero.
  float h = std::max(referenceSize.y, 1.0f);
  return static_cast<float>(Display::PixelHeight()) / h;
}

bool Canvas::IsRootCanvas() const {
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  // There is no early exit: a hit further up overwrites the one before, so the outermost canvas
  // wins.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

Mat4 Canvas::WorldToTarget() const {
  if (mode == CanvasMode::World) return Mat4(1.0f);
  float s = ScaleFactor();
  Vec2 screen(static_cast<float>(Display::PixelWidth()), static_cast<float>(Display::PixelHeight()));
  // Canvas-local (0, 0) goes to the middle of the screen. On a 1080 x 1920 screen with reference
  // height 960 the scale is 2, so local (100, 0) lands on pixel (540 + 200, 960).
  Mat4 m = glm::translate(Mat4(1.0f), Vec3(screen * 0.5f, 0));
  m = glm::scale(m, Vec3(s, s, 1));
  return m * GetTransform().WorldToLocal();
}

Vec2 Canvas::TargetPixelSize() const {
  if (mode == CanvasMode::World) {
    Camera* cam = worldCamera ? worldCamera.Get() : Camera::Main();
    if (cam && cam->PixelWidth() > 0)
      return {static_cast<float>(cam->PixelWidth()), static_cast<float>(cam->PixelHeight())};
  }
  return {static_cast<float>(Display::PixelWidth()), static_cast<float>(Display::PixelHeight())};
}

Mat4 Canvas::ViewProjection() const {
  if (mode == CanvasMode::World) {
    Camera* cam = worldCamera ? worldCamera.Get() : Camera::Main();
    if (cam) return cam->ProjectionMatrix() * cam->ViewMatrix();
    return Mat4(1.0f);
  }
  Vec2 size = TargetPixelSize();
  return glm::ortho(0.0f, size.x, 0.0f, size.y, -10000.0f, 10000.0f);
}

Mat4 Canvas::CanvasToTarget() const {
  if (mode == CanvasMode::World) return GetTransform().LocalToWorld();
  return WorldToTarget() * GetTransform().LocalToWorld();
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationOrder < b->creationOrder;
  });
  return out;
}

}  // namespace platform
