#pragma once
// Pointer events on colliders: which collider the pointer is over, and presses released
// over the collider they began on.
#include "platform/core/Core.h"
#include "platform/physics/Physics.h"

/// Implemented by components that answer the pointer on their object's collider.
class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  /// Every frame while the pointer is over this object's collider: the first collider a
  /// ray from the main camera through the pointer meets.
  virtual void OnPointerOverCollider() {}
  /// A press that began over this object's collider was released over it.
  virtual void OnPointerUpAsButton() {}
};

/// One per scene: each frame, in its update, casts the pointer ray and calls the handlers
/// on the object of the collider met first (the one drawn on top at equal depth).
class ColliderPointerEvents : public platform::Component {
 protected:
  void Update() override;

 private:
  platform::Ref<platform::MeshCollider> pressed;
};
