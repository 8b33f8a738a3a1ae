#pragma once
// Vector, quaternion and matrix types of the engine (glm), and a rectangle.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// Axis-aligned rectangle: x, y of its minimum corner, width and height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// The smallest axis-aligned box holding the points added so far; empty until the first.
struct PointBounds {
  Vec2 lo{0}, hi{0};
  bool empty = true;

  void Add(Vec2 p) {
    if (empty) lo = hi = p, empty = false;
    else lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  Vec2 Size() const { return hi - lo; }
};

}  // namespace platform
