/*
 * Gives drawing widgets their rectangle: Awake adds a RectTransform when the object has none, and
 * the default hit test uses it.
 */
#include "platform/widgets/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

// Adds the component when missing, so callers need no null check.
RectTransform& Graphic::GetRectTransform() const {
  RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
  if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
  return *rt;
}

bool Graphic::HitTest(Vec2 local) const { return GetRectTransform().GetRect().Contains(local); }

void Graphic::Awake() {
  Component::Awake();
  if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

}  // namespace platform
