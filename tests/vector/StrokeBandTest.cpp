// Stroke bands: the same cover as the offset outline, in small triangles along the line,
// and the outline wherever a band would fold.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vector/Stroker.h"
#include "platform/vector/Triangulator.h"
#include "platform/vector/Vector.h"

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
  const VectorScene scene =
      ParseSvg(R"x(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)x" + element + "</svg>");
  EXPECT_TRUE(scene.Ok()) << scene.error;
  auto geometry = TessellateScene(*scene.root, TessellationOptions::High());
  EXPECT_EQ(geometry.size(), 1u) << element;
  return geometry.empty() ? VectorGeometry{} : geometry[0];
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
  } cases[] = {{"wave", wave, false}, {"spiral", spiral, false}, {"zigzag", zigzag, false},
               {"square", square, true}, {"square, reversed", {square.rbegin(), square.rend()}, true}};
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
        EXPECT_NEAR(band, outline, outline * 0.003)
            << c.name << " join " << int(join) << " cap " << int(cap);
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
      // Bent tighter than the half width: the inner side collapses, the outline takes over.
      {R"x(<circle cx="200" cy="200" r="3" fill="none" stroke="#000" stroke-width="10"/>)x", PI * 8 * 8},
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
  const VectorGeometry g =
      StrokeOf(R"x(<circle cx="256" cy="256" r="200" fill="none" stroke="#000" stroke-width="2"/>)x");
  ASSERT_FALSE(g.indices.empty());
  const size_t ringPoints = g.vertices.size() / 2;
  const double piece = 2 * PI * 201 / double(ringPoints);
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vec2 a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
    const float longest = std::max({glm::length(a - b), glm::length(b - c), glm::length(c - a)});
    ASSERT_LT(longest, 2 * piece + 2) << "triangle " << i / 3;
  }
}

TEST(StrokeBand, RefusesWhatWouldFold) {
  std::vector<Vec2> v;
  std::vector<uint32_t> idx;
  const VectorStroke stroke = Stroke(10, LineJoin::Miter);
  // Turning straight back, and a piece shorter than its corners' inner sides need.
  EXPECT_FALSE(StrokeStrips({{{{0, 0}, {100, 0}, {0, 0.01f}}, false}}, stroke, 0.05f, v, idx));
  EXPECT_FALSE(StrokeStrips({{{{0, 0}, {100, 0}, {101, 1}, {101, 100}}, false}}, stroke, 0.05f, v, idx));
  VectorStroke translucent = stroke;
  translucent.color.a = 0.5f;
  EXPECT_FALSE(StrokeStrips({{{{0, 0}, {100, 0}}, false}}, translucent, 0.05f, v, idx));
  EXPECT_TRUE(v.empty() && idx.empty());
}
