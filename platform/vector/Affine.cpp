/*
 * Builds 2-D affine matrices and applies them to points and directions. The builders all go
 * through AffineFromSvg, so the column layout is decided in one place and the bottom row stays 0 0
 * 1, which is why TransformPoint needs no division.
 */
#include "platform/vector/Affine.h"

#include <cmath>

namespace platform {

Mat3 AffineFromSvg(float a, float b, float c, float d, float e, float f) {
  Mat3 m(1.0f);
  m[0] = Vec3(a, b, 0);
  m[1] = Vec3(c, d, 0);
  m[2] = Vec3(e, f, 1);
  return m;
}

Mat3 AffineTranslate(Vec2 offset) { return AffineFromSvg(1, 0, 0, 1, offset.x, offset.y); }
Mat3 AffineScale(Vec2 factors) { return AffineFromSvg(factors.x, 0, 0, factors.y, 0, 0); }

Mat3 AffineRotate(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return AffineFromSvg(c, s, -s, c, 0, 0);
}

Mat3 AffineSkewX(float radians) { return AffineFromSvg(1, 0, std::tan(radians), 1, 0, 0); }
Mat3 AffineSkewY(float radians) { return AffineFromSvg(1, std::tan(radians), 0, 1, 0, 0); }

Vec2 TransformPoint(const Mat3& m, Vec2 p) {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0], m[0][1] * p.x + m[1][1] * p.y + m[2][1]};
}

Vec2 TransformVector(const Mat3& m, Vec2 v) { return {m[0][0] * v.x + m[1][0] * v.y, m[0][1] * v.x + m[1][1] * v.y}; }

// For a scale by (3, 2), s1 is 13 and det is 6, so disc is sqrt(169 - 144) = 5 and the result
// sqrt(9) = 3.
float MaxScale(const Mat3& m) {
  // Largest singular value of the 2x2 linear part.
  const double a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
  const double s1 = a * a + b * b + c * c + d * d;
  const double det = a * d - b * c;
  // For a pure rotation the difference is zero, and rounding could push it below; the clamp keeps
  // NaN out.
  const double disc = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
  return static_cast<float>(std::sqrt((s1 + disc) * 0.5));
}

bool IsFinite(const Mat3& m) {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

}  // namespace platform
