#pragma once
// Triangle tests for ray and sphere casts.
#include <optional>

#include "platform/core/Math.h"

namespace platform {

struct Triangle {
  Vec3 a, b, c;
};

/// Distance along a unit `dir` from `origin` to the triangle (either side), if the ray meets it.
std::optional<float> RayTriangle(const Vec3& origin, const Vec3& dir, const Triangle& t);
/// The point of the triangle nearest to `p`.
Vec3 ClosestPointOnTriangle(const Vec3& p, const Triangle& t);
/// Distance along a unit `dir` at which a sphere of `radius` moving from `origin` first
/// touches the triangle; 0 when it touches at the start.
std::optional<float> SphereCastTriangle(const Vec3& origin, float radius, const Vec3& dir, const Triangle& t);

}  // namespace platform
