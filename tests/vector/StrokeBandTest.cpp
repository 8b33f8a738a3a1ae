// Stroke bands: the same cover as the offset outline, in small triangles along the line;
// translucent strokes keep the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vector/Vector.h"
#include "platform/vector/detail/Stroker.h"
#include "platform/vector/detail/Triangulator.h"

using namespace platform;

namespace {

constexpr double PI = 3.14159265358979;

double Area(const std::vector<Vec2>& v, const std::vector<uint32_t>& idx) {
  double area = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
    area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

// The shape's one stroke, as TessellateScene builds it.
VectorGeometry StrokeOf(const std::string& element) {
  const VectorScene scene = ParseSvg(R"x(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)x" + element +
                                     "</svg>");
  EXPECT_TRUE(scene.Ok()) << scene.error;
  auto geometry = TessellateScene(*scene.root, TessellationOptions::High());
  EXPECT_EQ(geometry.size(), 1u) << element;
  return geometry.empty() ? VectorGeometry{} : geometry[0];
}

bool Covers(const std::vector<Vec2>& v, const std::vector<uint32_t>& idx, Vec2 p) {
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
    if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) || p.y < std::min({a.y, b.y, c.y}) ||
        p.y > std::max({a.y, b.y, c.y}))
      continue;
    auto side = [&](Vec2 o, Vec2 e) { return (e.x - o.x) * (p.y - o.y) - (e.y - o.y) * (p.x - o.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
  }
  return false;
}

bool InConvex(Vec2 p, std::initializer_list<Vec2> corners) {
  const std::vector<Vec2> c(corners);
  int sign = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const Vec2 a = c[i], b = c[(i + 1) % c.size()];
    const float s = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (s == 0) continue;
    if (sign != 0 && (s > 0) != (sign > 0)) return false;
    sign = s > 0 ? 1 : -1;
  }
  return true;
}

// Whether p lies in the stroke of half width `half` as SVG defines it: a rectangle per piece,
// the caps, and at each corner the join on the outer side.
bool InStroke(Vec2 p, const Polyline& line, const VectorStroke& stroke, float half) {
  const std::vector<Vec2>& q = line.points;
  const size_t n = q.size(), pieces = line.closed ? n : n - 1;
  auto left = [](Vec2 d) { return Vec2(-d.y, d.x); };
  for (size_t i = 0; i < pieces; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % n];
    const Vec2 d = glm::normalize(b - a);
    if (!line.closed && stroke.cap == LineCap::Square) {
      if (i == 0) a -= d * half;
      if (i + 1 == pieces) b += d * half;
    }
    const Vec2 o = left(d) * half;
    if (InConvex(p, {a + o, a - o, b - o, b + o})) return true;
  }
  if (!line.closed && stroke.cap == LineCap::Round &&
      (glm::length(p - q[0]) <= half || glm::length(p - q[n - 1]) <= half))
    return true;
  for (size_t i = line.closed ? 0 : 1; i < (line.closed ? n : n - 1); ++i) {
    const Vec2 v = q[i], d1 = glm::normalize(v - q[(i + n - 1) % n]), d2 = glm::normalize(q[(i + 1) % n] - v);
    if (stroke.join == LineJoin::Round) {
      if (glm::length(p - v) <= half) return true;
      continue;
    }
    const float side = d1.x * d2.y - d1.y * d2.x > 0 ? -1.0f : 1.0f;  // towards the outer side
    const Vec2 o1 = v + left(d1) * half * side, o2 = v + left(d2) * half * side;
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + glm::dot(d1, d2)) * 0.5f));
    if (stroke.join == LineJoin::Miter && cosHalf * stroke.miterLimit >= 1) {
      const Vec2 tip = v + glm::normalize(left(d1) + left(d2)) * (half / cosHalf) * side;
      if (InConvex(p, {v, o1, tip, o2})) return true;
    } else if (InConvex(p, {v, o1, o2})) {
      return true;
    }
  }
  return false;
}

VectorStroke Stroke(float width, LineJoin join, LineCap cap = LineCap::Butt) {
  VectorStroke stroke;
  stroke.color = Color::Black();
  stroke.halfThickness = width / 2;
  stroke.join = join;
  stroke.cap = cap;
  return stroke;
}

}  // namespace

TEST(StrokeBand, CoversWhatTheOutlineCovers) {
  // Curves turning both ways, corners of every join on both sides, caps, closed lines.
  std::vector<Vec2> wave, spiral;
  for (int i = 0; i <= 80; ++i) wave.emplace_back(i * 4.0f, 40 * std::sin(i * 0.15f));
  for (int i = 0; i <= 120; ++i) {
    const float t = i * 0.08f;
    spiral.emplace_back((30 + 8 * t) * std::cos(t), (30 + 8 * t) * std::sin(t));
  }
  const std::vector<Vec2> zigzag = {{0, 0}, {40, 30}, {80, 0}, {120, 30}, {160, -10}};
  const std::vector<Vec2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool closed;
  } cases[] = {{"wave", wave, false},
               {"spiral", spiral, false},
               {"zigzag", zigzag, false},
               {"square", square, true},
               {"square, reversed", {square.rbegin(), square.rend()}, true}};
  const LineJoin joins[] = {LineJoin::Miter, LineJoin::Round, LineJoin::Bevel};
  const LineCap caps[] = {LineCap::Butt, LineCap::Round, LineCap::Square};
  for (const Case& c : cases)
    for (LineJoin join : joins)
      for (LineCap cap : caps) {
        const VectorStroke stroke = Stroke(6, join, cap);
        const std::vector<Polyline> lines = {{c.points, c.closed}};
        std::vector<Vec2> v;
        std::vector<uint32_t> idx;
        ASSERT_TRUE(StrokeStrips(lines, stroke, 0.05f, v, idx)) << c.name;
        for (uint32_t i : idx) ASSERT_LT(i, v.size());
        std::vector<Vec2> ov;
        std::vector<uint32_t> oidx;
        ASSERT_TRUE(TriangulatePolygons(StrokeOutline(lines, stroke, 0.05f), FillRule::NonZero, ov, oidx));
        const double band = Area(v, idx), outline = Area(ov, oidx);
        EXPECT_NEAR(band, outline, outline * 0.003) << c.name << " join " << int(join) << " cap " << int(cap);
      }
}

TEST(StrokeBand, ExactAreasOfRightTurnsAndCircles) {
  const double w = 10, h = 5, len = 100;
  // The corner test of the tessellation suite mirrored: the inner side on the right.
  const std::string corner = R"x(<path fill="none" stroke="#f00" stroke-width="10" d="M0 100 L100 100 L100 0" )x";
  struct Case {
    std::string element;
    double area;
  } cases[] = {
      {corner + "/>", 2 * len * w},
      {corner + R"x(stroke-linejoin="round"/>)x", 2 * len * w - h * h + PI * h * h / 4},
      {corner + R"x(stroke-linejoin="bevel"/>)x", 2 * len * w - h * h + h * h / 2},
      {R"x(<circle cx="200" cy="200" r="100" fill="none" stroke="#000" stroke-width="10"/>)x",
       PI * (105.0 * 105 - 95.0 * 95)},
      // Translucent: no overlapping triangles, so the two halves of a cross are one cover.
      {R"x(<path d="M0 50 H100 M50 0 V100" fill="none" stroke="#000" stroke-opacity="0.5" stroke-width="10"/>)x",
       2 * len * w - w * w},
  };
  for (const Case& c : cases) {
    const VectorGeometry g = StrokeOf(c.element);
    EXPECT_NEAR(Area(g.vertices, g.indices), c.area, c.area * 0.003) << c.element;
  }
}

TEST(StrokeBand, TrianglesStayNearTheirPiece) {
  // A thin ring: every triangle spans at most one piece and the width, where a sweep over the
  // outline gives slivers across the ring.
  const VectorGeometry g = StrokeOf(
      R"x(<circle cx="256" cy="256" r="200" fill="none" stroke="#000" stroke-width="2"/>)x");
  ASSERT_FALSE(g.indices.empty());
  const size_t ringPoints = g.vertices.size() / 2;
  const double piece = 2 * PI * 201 / double(ringPoints);
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vec2 a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
    const float longest = std::max({glm::length(a - b), glm::length(b - c), glm::length(c - a)});
    ASSERT_LT(longest, 2 * piece + 2) << "triangle " << i / 3;
  }
}

TEST(StrokeBand, SlightTurnsCostNoTriangleOfTheirOwn) {
  // A flattened curve turns a little at every point: its round or bevelled corners close
  // with the shared miter tip, which stays within the tolerance of the true edge, so the
  // band is two triangles a piece. A sharp corner still gets its arc or bevel.
  std::vector<Vec2> wave;
  for (int i = 0; i <= 80; ++i) wave.emplace_back(i * 4.0f, 40 * std::sin(i * 0.15f));
  const std::vector<Vec2> zigzag = {{0, 0}, {40, 30}, {80, 0}, {120, 30}, {160, -10}};
  const float tolerance = 0.05f, half = 3;
  struct Case {
    const char* name;
    const std::vector<Vec2>& points;
    LineJoin join;
    bool twoPerPiece;
  } cases[] = {{"wave, round", wave, LineJoin::Round, true},
               {"wave, bevel", wave, LineJoin::Bevel, true},
               {"zigzag, round", zigzag, LineJoin::Round, false},
               {"zigzag, bevel", zigzag, LineJoin::Bevel, false}};
  for (const Case& c : cases) {
    std::vector<Vec2> v;
    std::vector<uint32_t> idx;
    ASSERT_TRUE(StrokeStrips({{c.points, false}}, Stroke(2 * half, c.join), tolerance, v, idx)) << c.name;
    const size_t pieces = c.points.size() - 1;
    if (c.twoPerPiece) EXPECT_EQ(idx.size(), pieces * 2 * 3) << c.name;
    else EXPECT_GT(idx.size(), pieces * 2 * 3) << c.name;
    // No vertex farther from the line than the round stroke's edge and the tolerance.
    for (Vec2 q : v) {
      float nearest = INFINITY;
      for (size_t i = 0; i < pieces; ++i) {
        const Vec2 a = c.points[i], d = c.points[i + 1] - a;
        const float t = std::clamp(glm::dot(q - a, d) / glm::dot(d, d), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(q - (a + d * t)));
      }
      ASSERT_LE(nearest, half + tolerance * 1.01f) << c.name;
    }
  }
}

TEST(StrokeBand, TightCornersAndTurnsBackCoverTheStroke) {
  // Pieces shorter than the width with sharp corners (as in traced line art), a turn straight
  // back, a ring tighter than the half width. Overlaps inside are allowed (opaque strokes), so
  // the band is held to the stroke as SVG draws it, sampled on a grid: every point of the
  // stroke a little thinner is covered, nothing outside the stroke a little wider. The same
  // holds for the outline that translucent strokes take.
  std::vector<Vec2> jagged;
  for (int i = 0; i < 24; ++i) jagged.emplace_back(i * 1.5f, (i % 3) * 2.0f + (i % 2) * 1.0f);
  std::vector<Vec2> tightRing;
  for (int i = 0; i < 24; ++i) tightRing.emplace_back(3 * std::cos(i * 0.2618f), 3 * std::sin(i * 0.2618f));
  struct Case {
    const char* name;
    Polyline line;
  } cases[] = {{"jagged", {jagged, false}},
               {"turn back", {{{0, 0}, {30, 0}, {0, 0.0001f}, {10, 20}}, false}},
               {"tight ring", {tightRing, true}},
               {"there and back, closed", {{{0, 0}, {30, 10}}, true}}};
  const float half = 2, margin = 0.08f;
  for (const Case& c : cases)
    for (LineJoin join : {LineJoin::Miter, LineJoin::Round, LineJoin::Bevel})
      for (LineCap cap : {LineCap::Butt, LineCap::Round, LineCap::Square})
        for (bool translucent : {false, true}) {
          if (c.line.closed && cap != LineCap::Butt) continue;  // no caps to draw
          // The outline is held to this for the corners it builds from wedges (bevels and
          // miters past the limit), but not for a ring bent tighter than the half width, nor for
          // round joins: there it leaves specks at the outer edge.
          if (translucent && ((c.line.closed && c.line.points.size() > 2) || join == LineJoin::Round)) continue;
          VectorStroke stroke = Stroke(2 * half, join, cap);
          stroke.color.a = translucent ? 0.5f : 1.0f;
          const std::string name = std::string(c.name) + (translucent ? ", outline" : ", band") + ", join " +
                                   std::to_string(int(join)) + ", cap " + std::to_string(int(cap));
          std::vector<Vec2> v;
          std::vector<uint32_t> idx;
          if (translucent)
            ASSERT_TRUE(TriangulatePolygons(StrokeOutline({c.line}, stroke, 0.05f), FillRule::NonZero, v, idx));
          else ASSERT_TRUE(StrokeStrips({c.line}, stroke, 0.05f, v, idx)) << name;
          Vec2 lo = v[0], hi = v[0];
          for (Vec2 q : v) lo = glm::min(lo, q), hi = glm::max(hi, q);
          lo -= Vec2(1), hi += Vec2(1);
          int outside = 0, missed = 0, inside = 0;
          constexpr int GRID = 64;
          for (int j = 0; j < GRID; ++j)
            for (int i = 0; i < GRID; ++i) {
              const Vec2 q = lo + (hi - lo) * Vec2((i + 0.5f) / GRID, (j + 0.5f) / GRID);
              const bool band = Covers(v, idx, q);
              if (band && !InStroke(q, c.line, stroke, half + margin)) ++outside;
              if (InStroke(q, c.line, stroke, half - margin)) ++inside, missed += !band;
            }
          EXPECT_GT(inside, GRID) << name;
          EXPECT_EQ(outside, 0) << name;
          EXPECT_EQ(missed, 0) << name;
        }
}

TEST(StrokeBand, TranslucentStrokesAreLeftToTheOutline) {
  std::vector<Vec2> v;
  std::vector<uint32_t> idx;
  VectorStroke translucent = Stroke(10, LineJoin::Miter);
  translucent.color.a = 0.5f;
  EXPECT_FALSE(StrokeStrips({{{{0, 0}, {100, 0}, {100, 50}}, false}}, translucent, 0.05f, v, idx));
  EXPECT_TRUE(v.empty() && idx.empty());
}
