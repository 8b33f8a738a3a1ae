/*
 * Builds one-shape root nodes and works out gradient colours. A point in shape coordinates goes
 * back through the inverse gradient transform, becomes a parameter t, is brought into 0..1 by the
 * spread mode and is blended between the two stops around it. Each stage can be entered on its
 * own, so a caller with many points can invert the transform once.
 */
#include "platform/vector/VectorScene.h"

#include <algorithm>
#include <cmath>

#include "platform/vector/Affine.h"

namespace platform {

VectorNodePtr VectorNode::Single(VectorShapePtr shape, const Mat3& transform) {
  auto node = std::make_shared<VectorNode>();
  node->shapes.push_back(std::move(shape));
  node->transform = transform;
  return node;
}

namespace {

float Spread(float t, SpreadMode mode) {
  // Repeat takes -0.25 to 0.75; Reflect takes 1.25 to 0.75 and mirrors negative values, so -0.25
  // gives 0.25.
  switch (mode) {
    case SpreadMode::Pad:
      return std::clamp(t, 0.0f, 1.0f);
    case SpreadMode::Repeat:
      return t - std::floor(t);
    case SpreadMode::Reflect: {
      const float r = std::fmod(std::fabs(t), 2.0f);
      return r > 1.0f ? 2.0f - r : r;
    }
  }
  return t;
}

// Parameter t of a two-point radial gradient: the point lies on the circle of centre
// focus + t (center - focus) and radius t * radius.
float RadialT(Vec2 q, Vec2 center, Vec2 focus, float radius) {
  const Vec2 cd = center - focus, pd = q - focus;
  // Squaring |pd - t cd| = t radius gives a t^2 - 2 b t + c = 0. With center and focus (0.5, 0.5),
  // radius 0.5 and q (0.75, 0.5), a = -0.25, b = 0 and c = 0.0625, so t = -0.125 / -0.25 = 0.5.
  const double a = double(cd.x) * cd.x + double(cd.y) * cd.y - double(radius) * radius;
  const double b = double(pd.x) * cd.x + double(pd.y) * cd.y;
  const double c = double(pd.x) * pd.x + double(pd.y) * pd.y;
  // With the focus on the circle the squared term vanishes, leaving t = c / (2 b).
  if (std::fabs(a) < 1e-12) return b != 0 ? static_cast<float>(c / (2 * b)) : 0.0f;
  const double disc = b * b - a * c;
  if (disc < 0) return 0;
  // The focus lies inside the circle (a < 0): the positive root is the one wanted.
  return static_cast<float>((b - std::sqrt(disc)) / a);
}

}  // namespace

Color GradientFill::Evaluate(Vec2 shapePoint) const {
  return EvaluateInGradientSpace(TransformPoint(glm::inverse(transform), shapePoint));
}

Color GradientFill::EvaluateInGradientSpace(Vec2 q) const { return ColorAt(ParameterAt(q)); }

float GradientFill::ParameterAt(Vec2 q) const {
  float t = 0;
  if (kind == GradientKind::Linear) {
    const Vec2 d = end - start;
    const float len2 = glm::dot(d, d);
    t = len2 > 0 ? glm::dot(q - start, d) / len2 : 0.0f;
  } else {
    t = radius > 0 ? RadialT(q, center, focus, radius) : 1.0f;
  }
  return std::isfinite(t) ? t : 0.0f;
}

Color GradientFill::ColorAt(float t) const {
  if (stops.empty()) return Color::Clear();
  t = Spread(std::isfinite(t) ? t : 0.0f, spread);
  if (t <= stops.front().offset) return stops.front().color;
  if (t >= stops.back().offset) return stops.back().color;
  // When two inner stops share an offset, t exactly there takes the earlier colour and t just past
  // it starts from the later one, a hard edge.
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].offset) {
      const float span = stops[i].offset - stops[i - 1].offset;
      const float f = span > 0 ? (t - stops[i - 1].offset) / span : 1.0f;
      return Lerp(stops[i - 1].color, stops[i].color, f);
    }
  }
  return stops.back().color;
}

}  // namespace platform
