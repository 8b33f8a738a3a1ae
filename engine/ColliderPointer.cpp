/*
 * Turns the pointer into collider events: each update casts one ray, tells the handlers on the
 * object hit that the pointer is over them, and on release notifies them again if the press began
 * on that same collider.
 */
#include "engine/ColliderPointer.h"

#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {
template <class Fn>
void ForHandlers(GameObject& go, Fn&& fn) {
  for (size_t i = 0; i < go.ComponentCount(); ++i) {
    Component* c = go.ComponentAt(i);
    if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<ColliderPointerHandler*>(c)) fn(*handler);
  }
}
}  // namespace

void ColliderPointerEvents::Update() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  Vec3 origin, direction;
  camera->ScreenPointToRay(Input::MousePosition(), origin, direction);
  RaycastHit hit;
  MeshCollider* over = Physics::Raycast(origin, direction, hit) ? hit.collider : nullptr;
  if (Input::GetMouseButtonDown(0)) pressed = over;
  // The handlers called next may destroy the collider, so the release step asks this Ref instead
  // of using the raw pointer.
  const Ref<MeshCollider> overRef(over);
  if (over) ForHandlers(over->GetGameObject(), [](ColliderPointerHandler& h) { h.OnPointerOverCollider(); });
  if (Input::GetMouseButtonUp(0)) {
    MeshCollider* now = overRef.Get();
    if (now && pressed.Get() == now && !now->IsDestroyRequested())
      ForHandlers(now->GetGameObject(), [](ColliderPointerHandler& h) { h.OnPointerUpAsButton(); });
    pressed = nullptr;
  }
}
