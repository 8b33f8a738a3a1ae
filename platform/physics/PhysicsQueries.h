#pragma once
// Ray and sphere casts against every active mesh collider.
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class MeshCollider;

/// One collider met by a cast. `point` is where the ray (or the sphere's centre line)
/// meets it; `distance` how far the ray or sphere travelled, 0 for a sphere that
/// overlaps the collider at its start.
struct RaycastHit {
  MeshCollider* collider = nullptr;
  Vec3 point{0, 0, 0};
  float distance = 0;
};

/// Queries over the active colliders, kept in a grid over the x-y plane that files a
/// collider again when it moves or its mesh changes. Results come ordered by distance; at
/// equal distance the collider later in the scene walk (drawn on top) comes first, and of
/// one object's colliders the one added first. Directions need not be unit length;
/// a zero direction meets nothing.
class Physics {
 public:
  static constexpr float INFINITE = std::numeric_limits<float>::infinity();
  /// The first collider met; false when none.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = INFINITE);
  /// One hit per collider the ray meets.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITE);
  /// One hit per collider that a sphere of `radius` moving from `origin` touches.
  static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance = INFINITE);
};

}  // namespace platform
