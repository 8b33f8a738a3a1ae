/*
 * Walks from an object up to its root and combines the enabled, undestroyed groups on the way;
 * nothing is cached, so each call reads the current values.
 */
#include "platform/widgets/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

float CanvasGroup::AlphaOf(const GameObject& object) {
  // Starting at 1 leaves an object without groups opaque; alphas 0.5 and 0.5 on the way up give
  // 0.25.
  float a = 1;
  for (const GameObject* o = &object; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->IsDestroyed()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->IsDestroyed() && !g->interactable) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->IsDestroyed() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace platform
