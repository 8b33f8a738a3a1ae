/*
 * Measures how far a ray or a moving sphere travels before it meets a triangle. The sphere cast
 * first looks for overlap at the start, using the closest point, and then takes the earliest
 * contact with the face or with the three edges thickened to capsules. Directions must have unit
 * length for the results to be distances.
 */
#include "platform/physics/Geometry.h"

#include <cmath>

namespace platform {

// Solves o + dist * d = a + u * e1 + v * e2. For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray
// from (0.25,0.25,1) along (0,0,-1), det is 1, u and v are 0.25 and dist is 1.
std::optional<float> RayTriangle(const Vec3& o, const Vec3& d, const Triangle& t) {
  const float EPS = 1e-9f;
  Vec3 e1 = t.b - t.a, e2 = t.c - t.a;
  Vec3 p = glm::cross(d, e2);
  float det = glm::dot(e1, p);
  // Near zero means that the ray runs parallel to the plane or the triangle has no area. Testing
  // the absolute value accepts hits from both sides.
  if (std::fabs(det) < EPS) return std::nullopt;
  float inv = 1.0f / det;
  Vec3 s = o - t.a;
  float u = glm::dot(s, p) * inv;
  // The small margin keeps rounding from dropping a ray that passes exactly through an edge shared
  // by two triangles.
  if (u < -1e-6f || u > 1 + 1e-6f) return std::nullopt;
  Vec3 q = glm::cross(s, e1);
  float v = glm::dot(d, q) * inv;
  if (v < -1e-6f || u + v > 1 + 1e-6f) return std::nullopt;
  float dist = glm::dot(e2, q) * inv;
  if (dist < 0) return std::nullopt;
  return dist;
}

Vec3 ClosestPointOnTriangle(const Vec3& p, const Triangle& t) {
  // Voronoi regions of the triangle (Ericson, Real-Time Collision Detection 5.1.5).
  const Vec3 &a = t.a, &b = t.b, &c = t.c;
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // d1 - d3 is the squared length of ab. With a=(0,0,0), b=(4,0,0), c=(0,4,0) and p=(1,-2,0), d1
  // is 4, d3 is -12 and vc is -128, so the result is a + ab * 4/16 = (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

namespace {
// First distance at which a ray meets a capsule (segment pa-pb, radius r).
std::optional<float> RayCapsule(const Vec3& ro, const Vec3& rd, const Vec3& pa, const Vec3& pb, float r) {
  Vec3 ba = pb - pa, oa = ro - pa;
  float baba = glm::dot(ba, ba), bard = glm::dot(ba, rd), baoa = glm::dot(ba, oa);
  float rdoa = glm::dot(rd, oa), oaoa = glm::dot(oa, oa);
  // The coefficients are multiplied through by baba, which avoids a division, and they assume that
  // rd has unit length.
  float a = baba - bard * bard, b = baba * rdoa - baoa * bard, c = baba * oaoa - baoa * baoa - r * r * baba;
  if (a > 1e-12f) {
    float h = b * b - a * c;
    if (h >= 0) {
      float t = (-b - std::sqrt(h)) / a;
      float y = baoa + t * bard;
      // y is the hit's position along the axis, scaled by baba. Outside 0 to baba the hit lies
      // beyond the segment, and only the caps can count.
      if (y > 0 && y < baba && t >= 0) return t;
    }
  }
  // The end caps.
  std::optional<float> best;
  for (const Vec3& centre : {pa, pb}) {
    Vec3 oc = ro - centre;
    float bb = glm::dot(oc, rd), cc = glm::dot(oc, oc) - r * r;
    float h = bb * bb - cc;
    if (h < 0) continue;
    // Only the nearer root is tried; SphereCastTriangle has already returned 0 for a start within
    // r of the triangle.
    float t = -bb - std::sqrt(h);
    if (t >= 0 && (!best || t < *best)) best = t;
  }
  return best;
}
}  // namespace

std::optional<float> SphereCastTriangle(const Vec3& o, float r, const Vec3& d, const Triangle& t) {
  Vec3 nearest = ClosestPointOnTriangle(o, t);
  if (glm::dot(nearest - o, nearest - o) <= r * r) return 0.0f;
  std::optional<float> best;
  auto take = [&](std::optional<float> v) {
    if (v && (!best || *v < *best)) best = v;
  };
  Vec3 n = glm::cross(t.b - t.a, t.c - t.a);
  float len = glm::length(n);
  // A triangle without area has no usable normal. Its face is skipped and the edge capsules alone
  // decide.
  if (len > 1e-12f) {
    n /= len;
    float dn = glm::dot(n, d);
    if (std::fabs(dn) > 1e-9f) {
      // The sphere meets the face where its centre is r from the plane on the near side.
      float side = glm::dot(o - t.a, n) > 0 ? 1.0f : -1.0f;
      // For a plane at z=0, a centre at z=5, r=1 and a direction of (0,0,-1), this gives 4: the
      // centre stops at z=1.
      float tt = (glm::dot(t.a - o, n) + side * r) / dn;
      if (tt >= 0) {
        Vec3 centre = o + d * tt;
        Vec3 onPlane = centre - n * (side * r);
        // Tests whether the touch point lies inside the triangle by casting back at it from one
        // unit above the plane.
        if (RayTriangle(onPlane + n * side, -n * side, t)) take(tt);
      }
    }
  }
  take(RayCapsule(o, d, t.a, t.b, r));
  take(RayCapsule(o, d, t.b, t.c, r));
  take(RayCapsule(o, d, t.c, t.a, r));
  return best;
}

}  // namespace platform
