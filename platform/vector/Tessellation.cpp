#include "platform/vector/Tessellation.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "platform/core/Log.h"
#include "platform/vector/Affine.h"
#include "platform/vector/detail/Stroker.h"
#include "platform/vector/detail/Triangulator.h"

namespace platform {
namespace {

// A segment never yields more pieces than this, whatever the limits ask.
// (A 512-unit cubic with a tight bend needs about 120 at the high preset.)
constexpr int MAX_PIECES_PER_SEGMENT = 1024;
// One tessellation flattens at most this many points; past it the remaining shapes are
// skipped (logged), so that a small hostile document cannot ask for unbounded work.
// Real artworks need a few hundred thousand at the high preset.
constexpr size_t MAX_POINTS_PER_SCENE = size_t(1) << 21;

struct Budget {
  size_t left = MAX_POINTS_PER_SCENE;
  bool exhausted = false;
};

Vec2 At(const BezierSegment& s, float t) {
  const float u = 1 - t;
  return s.p0 * (u * u * u) + s.p1 * (3 * u * u * t) + s.p2 * (3 * u * t * t) + s.p3 * (t * t * t);
}

Vec2 Tangent(const BezierSegment& s, float t) {
  const float u = 1 - t;
  return (s.p1 - s.p0) * (3 * u * u) + (s.p2 - s.p1) * (6 * u * t) + (s.p3 - s.p2) * (3 * t * t);
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float AngleBetween(Vec2 u, Vec2 v) {
  const float lu = glm::length(u), lv = glm::length(v);
  if (lu <= 0 || lv <= 0) return 0;
  return std::acos(std::clamp(glm::dot(u, v) / (lu * lv), -1.0f, 1.0f));
}

struct Limits {
  float step, cord, angle, sampling;
};

bool IsStraight(const BezierSegment& s) {
  const Vec2 d = s.p3 - s.p0;
  const float len = glm::length(d);
  const float eps = std::max(len, 1.0f) * 1e-6f;
  if (len <= 0) return glm::length(s.p1 - s.p0) <= eps && glm::length(s.p2 - s.p0) <= eps;
  return DistanceToSegment(s.p1, s.p0, s.p3) <= eps && DistanceToSegment(s.p2, s.p0, s.p3) <= eps &&
         glm::dot(s.p1 - s.p0, d) >= 0 && glm::dot(s.p2 - s.p3, -d) >= 0;
}

// Whether the piece from t = ta to tb turns less than the angle limit: the tangent, tested
// every half sampling step, stays within the limit of the chord's direction.
bool AngleFits(const BezierSegment& s, float ta, float tb, const Limits& limits) {
  const Vec2 chord = At(s, tb) - At(s, ta);
  const int tests = std::max(2, 2 * static_cast<int>(std::ceil((tb - ta) / limits.sampling)));
  for (int j = 0; j <= tests; ++j)
    if (AngleBetween(Tangent(s, ta + (tb - ta) * j / tests), chord) > limits.angle) return false;
  return true;
}

void FlattenPiece(const BezierSegment& s, float ta, float tb, const Limits& limits, std::vector<Vec2>& out, int depth) {
  if (depth < 12 && !AngleFits(s, ta, tb, limits)) {
    const float tm = (ta + tb) * 0.5f;
    FlattenPiece(s, ta, tm, limits, out, depth + 1);
    FlattenPiece(s, tm, tb, limits, out, depth + 1);
    return;
  }
  out.push_back(tb >= 1.0f ? s.p3 : At(s, tb));
}

// Splits a segment into pieces of equal parameter length, as many as the limits need:
// - chord deviation: for n equal pieces of a cubic, the distance between curve and chords is
//   at most 3/4 * max|p[i] - 2 p[i+1] + p[i+2]| / n^2 (the flatness bound), so n follows
//   from the limit directly, without sampling;
// - step distance: a piece is no longer than 3 * max|p[i+1] - p[i]| / n;
// - tangent angle: pieces that turn too much are halved until they do not.
void FlattenSegment(const BezierSegment& s, const Limits& limits, std::vector<Vec2>& out) {
  const bool straight = IsStraight(s);
  double pieces = 1;
  if (!straight && limits.cord < TessellationOptions::NO_LIMIT) {
    const float m = std::max(glm::length(s.p0 - 2.0f * s.p1 + s.p2), glm::length(s.p1 - 2.0f * s.p2 + s.p3));
    pieces = std::max(pieces, std::ceil(std::sqrt(0.75 * m / limits.cord)));
  }
  if (limits.step < TessellationOptions::NO_LIMIT && limits.step > 0) {
    const float edge = straight
                           ? glm::length(s.p3 - s.p0) / 3.0f
                           : std::max({glm::length(s.p1 - s.p0), glm::length(s.p2 - s.p1), glm::length(s.p3 - s.p2)});
    pieces = std::max(pieces, std::ceil(3.0 * edge / limits.step));
  }
  const int n = static_cast<int>(std::clamp(pieces, 1.0, double(MAX_PIECES_PER_SEGMENT)));
  const bool checkAngle = !straight && limits.angle < TessellationOptions::NO_LIMIT;
  for (int i = 1; i <= n; ++i) {
    const float ta = float(i - 1) / n, tb = float(i) / n;
    if (checkAngle) FlattenPiece(s, ta, tb, limits, out, 0);
    else out.push_back(i == n ? s.p3 : At(s, tb));
  }
}

Limits MakeLimits(const TessellationOptions& options, float toleranceScale) {
  const float scale = toleranceScale > 0 && std::isfinite(toleranceScale) ? toleranceScale : 1.0f;
  auto local = [&](float v) { return v >= TessellationOptions::NO_LIMIT ? v : v / scale; };
  Limits limits;
  limits.step = options.stepDistance > 0 ? local(options.stepDistance) : TessellationOptions::NO_LIMIT;
  limits.cord = options.maxCordDeviation > 0 ? local(options.maxCordDeviation) : TessellationOptions::NO_LIMIT;
  limits.angle = options.maxTanAngleDeviation > 0 ? options.maxTanAngleDeviation : TessellationOptions::NO_LIMIT;
  limits.sampling = std::isfinite(options.samplingStepSize) ? std::clamp(options.samplingStepSize, 1e-3f, 1.0f) : 1.0f;
  return limits;
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void TessellateShape(const VectorShape& shape, const Mat3& world, const TessellationOptions& options,
                     std::vector<VectorGeometry>& out, Budget& budget) {
  if (budget.exhausted) return;
  const float scale = MaxScale(world);
  if (!(scale > 0) || !std::isfinite(scale)) return;  // collapsed or broken transform: nothing visible
  std::vector<Polyline> lines;
  lines.reserve(shape.contours.size());
  size_t total = 0;
  for (const BezierContour& contour : shape.contours) {
    Polyline line;
    line.points = FlattenContour(contour, options, scale);
    line.closed = contour.closed;
    total += line.points.size();
    if (total > budget.left) {
      budget.exhausted = true;
      Log::Warning("vector: tessellation needs more than " + std::to_string(MAX_POINTS_PER_SCENE) +
                   " points at these limits; the remaining shapes are skipped");
      return;
    }
    if (!line.points.empty()) lines.push_back(std::move(line));
  }
  budget.left -= total;
  if (lines.empty()) return;

  if (shape.fill.kind != FillKind::None && (shape.fill.IsSolid() || shape.fill.IsGradient())) {
    std::vector<std::vector<Vec2>> polygons;
    for (const Polyline& line : lines)
      if (line.points.size() >= 3) polygons.push_back(line.points);
    VectorGeometry g;
    if (TriangulatePolygons(polygons, shape.fill.rule, g.vertices, g.indices) && !g.indices.empty()) {
      g.worldTransform = world;
      if (shape.fill.IsGradient()) {
        g.color = Color::White();
        g.gradient = shape.fill.gradient;
        Vec2 lo = g.vertices[0], hi = g.vertices[0];
        for (Vec2 v : g.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
        const Vec2 size = hi - lo;
        g.uvs.reserve(g.vertices.size());
        for (Vec2 v : g.vertices)
          g.uvs.emplace_back(size.x > 0 ? (v.x - lo.x) / size.x : 0.0f, size.y > 0 ? (v.y - lo.y) / size.y : 0.0f);
      } else {
        g.color = shape.fill.color;
      }
      out.push_back(std::move(g));
    }
  }

  if (const auto& stroke = shape.pathProps.stroke) {
    const float tolerance = options.maxCordDeviation < TessellationOptions::NO_LIMIT ? options.maxCordDeviation / scale
                                                                                     : stroke->halfThickness * 0.1f;
    VectorGeometry g;
    bool built = StrokeStrips(lines, *stroke, tolerance, g.vertices, g.indices);
    if (!built) {
      const auto outline = StrokeOutline(lines, *stroke, tolerance);
      built = !outline.empty() && TriangulatePolygons(outline, FillRule::NonZero, g.vertices, g.indices);
    }
    if (built && !g.indices.empty()) {
      g.color = stroke->color;
      g.worldTransform = world;
      out.push_back(std::move(g));
    }
  }
}

void TessellateNode(const VectorNode& node, const Mat3& parent, const TessellationOptions& options,
                    std::vector<VectorGeometry>& out, int depth, Budget& budget) {
  if (depth > 1024) return;  // deeper than any parsed document can be
  const Mat3 world = parent * node.transform;
  for (const VectorShapePtr& shape : node.shapes)
    if (shape) TessellateShape(*shape, world, options, out, budget);
  for (const VectorNodePtr& child : node.children)
    if (child) TessellateNode(*child, world, options, out, depth + 1, budget);
}

}  // namespace

std::vector<Vec2> FlattenContour(const BezierContour& contour, const TessellationOptions& options,
                                 float toleranceScale) {
  std::vector<Vec2> points;
  if (contour.segments.empty()) return points;
  const Limits limits = MakeLimits(options, toleranceScale);
  points.push_back(contour.segments.front().p0);
  for (const BezierSegment& s : contour.segments) {
    if (!Finite(s.p0) || !Finite(s.p1) || !Finite(s.p2) || !Finite(s.p3)) return {};
    FlattenSegment(s, limits, points);
    if (points.size() > MAX_POINTS_PER_SCENE) break;  // over any budget: the caller skips it
  }
  // Drop repeated points; a closed contour does not repeat its start.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (contour.closed && points.size() > 1 && points.back() == points.front()) points.pop_back();
  return points;
}

std::vector<VectorGeometry> TessellateScene(const VectorNode& root, const TessellationOptions& options) {
  std::vector<VectorGeometry> out;
  Budget budget;
  TessellateNode(root, Mat3(1.0f), options, out, 0, budget);
  return out;
}

}  // namespace platform
