#pragma once
// 2-D affine transforms held in a 3x3 matrix (glm, column-major): p' = M * (x, y, 1).
#include "platform/core/Math.h"

namespace platform {

/// The SVG matrix(a b c d e f): x' = a x + c y + e, y' = b x + d y + f.
Mat3 AffineFromSvg(float a, float b, float c, float d, float e, float f);
Mat3 AffineTranslate(Vec2 offset);
Mat3 AffineScale(Vec2 factors);
/// Counter-clockwise in a y-up frame, clockwise on screen (SVG's y-down frame); radians.
Mat3 AffineRotate(float radians);
/// skewX(angle): x' = x + tan(angle) y; radians.
Mat3 AffineSkewX(float radians);
Mat3 AffineSkewY(float radians);

/// Applies the full transform to a point.
Vec2 TransformPoint(const Mat3& m, Vec2 p);
/// Applies only the linear part (no translation).
Vec2 TransformVector(const Mat3& m, Vec2 v);
/// The largest length a unit vector can take under the linear part (>= 0).
float MaxScale(const Mat3& m);
/// True when every entry is finite.
bool IsFinite(const Mat3& m);

}  // namespace platform
