/*
 * Maps each animated property to the object state behind it, in both directions. Both functions
 * use the same layout of four numbers, so a value that was read can serve as the start of a blend
 * and be written back.
 */
#include "platform/anim/AnimatedProperty.h"

#include "platform/core/AnimTargets.h"
#include "platform/core/GameObject.h"

namespace platform {

void WriteProperty(GameObject& target, AnimatedProperty property, const Vec4& v) {
  Transform& transform = target.GetTransform();
  switch (property) {
    case AnimatedProperty::LocalPosition:
      transform.SetLocalPosition(Vec3{v});
      break;
    case AnimatedProperty::LocalScale:
      transform.SetLocalScale(Vec3{v});
      break;
    case AnimatedProperty::RotationZ:
      // Replaces the whole rotation, so any tilt about x or y is lost.
      transform.SetLocalRotation(glm::angleAxis(glm::radians(v.x), Vec3{0, 0, 1}));
      break;
    case AnimatedProperty::Active:
      // SetActive is called only on a change: 0.5 on an active object does nothing, 0.4 switches
      // it off.
      if (target.ActiveSelf() != (v.x >= 0.5f)) target.SetActive(v.x >= 0.5f);
      break;
    case AnimatedProperty::Color:
      if (auto* c = target.GetComponent<ColorTarget>()) c->SetAnimatedColor({v.x, v.y, v.z, v.w});
      break;
    case AnimatedProperty::Alpha:
      // An AlphaTarget wins when both targets exist. The fallback reads the colour first, so that
      // red, green and blue survive the write.
      if (auto* a = target.GetComponent<AlphaTarget>()) {
        a->SetAnimatedAlpha(v.x);
      } else if (auto* c = target.GetComponent<ColorTarget>()) {
        Color color = c->GetAnimatedColor();
        color.a = v.x;
        c->SetAnimatedColor(color);
      }
      break;
  }
}

Vec4 ReadProperty(const GameObject& target, AnimatedProperty property) {
  const Transform& transform = target.GetTransform();
  switch (property) {
    case AnimatedProperty::LocalPosition:
      return Vec4{transform.LocalPosition(), 0};
    case AnimatedProperty::LocalScale:
      return Vec4{transform.LocalScale(), 0};
    case AnimatedProperty::RotationZ:
      // The single number fills all four components; only x has a meaning here.
      return Vec4{transform.LocalEulerAngles().z};
    case AnimatedProperty::Active:
      return Vec4{target.ActiveSelf() ? 1.0f : 0.0f};
    case AnimatedProperty::Color:
      if (auto* c = target.GetComponent<ColorTarget>()) {
        Color color = c->GetAnimatedColor();
        return {color.r, color.g, color.b, color.a};
      }
      break;
    case AnimatedProperty::Alpha:
      if (auto* a = target.GetComponent<AlphaTarget>()) return Vec4{a->GetAnimatedAlpha()};
      if (auto* c = target.GetComponent<ColorTarget>()) return Vec4{c->GetAnimatedColor().a};
      break;
  }
  // Reached when the object has no matching target, so a caller cannot tell that from a real zero.
  return Vec4{0};
}

}  // namespace platform
