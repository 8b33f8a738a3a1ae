// Flattening limits, fill and stroke triangulation, meshes and sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

constexpr float PI = 3.14159265f;

// A refused document fails the test here but still returns, so callers have to check the root for
// null before they use it.
VectorNodePtr Parse(const std::string& body) {
  const VectorScene scene = ParseSvg(R"x(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)x" + body +
                                     "</svg>");
  EXPECT_TRUE(scene.Ok()) << scene.error;
  return scene.root;
}

std::vector<VectorGeometry> Tessellate(const std::string& body,
                                       TessellationOptions options = TessellationOptions::High()) {
  auto root = Parse(body);
  // A missing root gives an empty list, so the size assertions in the tests fail instead of a null
  // pointer being read.
  return root ? TessellateScene(*root, options) : std::vector<VectorGeometry>{};
}

// Sums the absolute area of each triangle after the world transform. Winding therefore does not
// matter, but triangles that overlap count twice, so an expected area is met only by a
// triangulation that covers each part once.
double Area(const VectorGeometry& g) {
  double area = 0;
  // Written as i + 2 < size because size - 2 would wrap around for an empty index list.
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vec2 a = TransformPoint(g.worldTransform, g.vertices[g.indices[i]]);
    const Vec2 b = TransformPoint(g.worldTransform, g.vertices[g.indices[i + 1]]);
    const Vec2 c = TransformPoint(g.worldTransform, g.vertices[g.indices[i + 2]]);
    area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

// Gives the distance to the nearest point on the line, ends included. An open line with fewer than
// two points has no pieces, so the result stays at the largest float.
float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line, bool closed) {
  float best = std::numeric_limits<float>::max();
  const size_t n = line.size();
  // A closed line of n points has n pieces, the last one running back to point 0 through the
  // modulo; an open one has n - 1.
  for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const Vec2 a = line[i], b = line[(i + 1) % n], ab = b - a;
    // t is the projection onto the piece, clamped so that points beyond an end measure to that
    // end. The floor of 1e-12 avoids 0 / 0 when two neighbouring points coincide.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// Evaluates the curve directly from its control points, so the flattened line is measured against
// the curve itself and not against FlattenContour's own steps. t runs from 0 at p0 to 1 at p3.
Vec2 CubicAt(const BezierSegment& s, float t) {
  const float u = 1 - t;
  return s.p0 * (u * u * u) + s.p1 * (3 * u * u * t) + s.p2 * (3 * u * t * t) + s.p3 * (t * t * t);
}

}  // namespace

TEST(Tessellation, PresetsAreTheThreeFixedSets) {
  EXPECT_EQ(TessellationOptions::NO_LIMIT, 3.4028235e38f);
  struct Case {
    TessellationOptions options;
    float cord, sampling;
  };
  const Case cases[] = {{TessellationOptions::Low(), 0.6f, 0.25f},
                        {TessellationOptions::Normal(), 0.2f, 0.1f},
                        {TessellationOptions::High(), 0.05f, 0.05f}};
  for (const Case& c : cases) {
    // The presets differ only in chord deviation and sampling step; a caller who wants a step or
    // angle limit has to set it.
    EXPECT_EQ(c.options.stepDistance, TessellationOptions::NO_LIMIT);
    EXPECT_EQ(c.options.maxTanAngleDeviation, TessellationOptions::NO_LIMIT);
    EXPECT_FLOAT_EQ(c.options.maxCordDeviation, c.cord);
    EXPECT_FLOAT_EQ(c.options.samplingStepSize, c.sampling);
  }
}

TEST(Tessellation, FlatteningKeepsEveryLimit) {
  auto root = Parse(R"x(
    <circle cx="256" cy="256" r="200"/>
    <path d="M10 10 C500 10 10 500 500 500"/>
    <path d="M0 0 C100 0 0 100 0 0"/>
    <path d="M0 0 Q250 400 500 0" transform="scale(3 0.5)"/>)x");
  ASSERT_TRUE(root);
  // Starts from the coarsest preset, so that the step of 7, and not the chord limit, decides most
  // of the points.
  TessellationOptions stepped = TessellationOptions::Low();
  stepped.stepDistance = 7;
  TessellationOptions angled = TessellationOptions::Normal();
  angled.maxTanAngleDeviation = 5 * PI / 180;
  // The first three have to stay in order from coarse to fine, because the point counts of k = 0
  // to 2 are compared with each other below.
  const TessellationOptions all[] = {TessellationOptions::Low(), TessellationOptions::Normal(),
                                     TessellationOptions::High(), stepped, angled};
  for (const auto& node : root->children) {
    // The limits are in view-box units but the contour is in the node's own units. FlattenContour
    // gets this factor, and the lengths measured below are multiplied by the same one.
    const float scale = MaxScale(node->transform);
    const BezierContour& contour = node->shapes[0]->contours[0];
    size_t previousPoints = 0;
    for (size_t k = 0; k < std::size(all); ++k) {
      const TessellationOptions& o = all[k];
      const std::vector<Vec2> line = FlattenContour(contour, o, scale);
      ASSERT_GE(line.size(), 2u);
      // Chord deviation, measured densely along the true curve, in view-box units.
      float worst = 0;
      // Each sample is measured to the nearest piece of the whole line, so the check needs no
      // knowledge of which piece came from which part of the curve.
      for (const BezierSegment& s : contour.segments)
        for (int i = 0; i <= 400; ++i)
          worst = std::max(worst, DistanceToPolyline(CubicAt(s, i / 400.0f), line, contour.closed));
      EXPECT_LE(worst * scale, o.maxCordDeviation * 1.05f) << "preset " << k;
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        const float len = glm::length(line[i + 1] - line[i]) * scale;
        if (o.stepDistance < TessellationOptions::NO_LIMIT) {
          EXPECT_LE(len, o.stepDistance * 1.001f);
        }
        if (o.maxTanAngleDeviation < TessellationOptions::NO_LIMIT && i + 2 < line.size()) {
          const Vec2 d1 = glm::normalize(line[i + 1] - line[i]), d2 = glm::normalize(line[i + 2] - line[i + 1]);
          // The limit applies between a chord and the curve's tangent. Two neighbouring chords can
          // each be off by that much at their shared point, so the angle between them may reach
          // twice the limit, 10 degrees for 5. The clamp keeps a dot product rounded to just over
          // 1 from making acos return NaN.
          EXPECT_LE(std::acos(std::clamp(glm::dot(d1, d2), -1.0f, 1.0f)), 2 * o.maxTanAngleDeviation * 1.05f);
        }
      }
      // The stepped and angled sets follow other limits, so their counts have no place in this
      // order.
      if (k <= 2) {
        EXPECT_GT(line.size(), previousPoints) << "finer presets give more points";
        previousPoints = line.size();
      }
    }
  }
  // Straight pieces need no points beyond their ends unless a step distance asks for them.
  auto rect = Parse(R"x(<rect width="100" height="50"/>)x");
  const BezierContour& r = rect->children[0]->shapes[0]->contours[0];
  // The first point is not repeated at the end of a closed contour, or there would be 5.
  EXPECT_EQ(FlattenContour(r, TessellationOptions::High()).size(), 4u);
  TessellationOptions step10 = TessellationOptions::High();
  step10.stepDistance = 10;
  // The perimeter of 300 at a step of 10 gives 30 points, with the four corners among them.
  EXPECT_EQ(FlattenContour(r, step10).size(), 30u);
}

TEST(Tessellation, FillsCoverTheRightAreaUnderEachFillRule) {
  struct Case {
    const char* body;
    double area;
    // A fraction of the area, not an absolute difference.
    double tolerance;
  };
  const float r = 100;
  // The nested squares differ in winding. Drawn in the same direction, the inner one has winding 2
  // and stays filled: 10000. Drawn in opposite directions it has winding 0 and becomes a hole:
  // 10000 - 2500 = 7500. For the circle, chords within 0.05 of radius 100 lose about 4/3 × 0.05 /
  // 100 = 0.00067 of the area, inside the tolerance of 0.001.
  const Case cases[] = {
      {R"x(<rect width="100" height="50"/>)x", 5000, 1e-3},
      {R"x(<path fill-rule="evenodd" d="M0 0 h100 v100 h-100 z M25 25 h50 v50 h-50 z"/>)x", 7500, 1e-3},
      {R"x(<path d="M0 0 h100 v100 h-100 z M25 25 h50 v50 h-50 z"/>)x", 10000, 1e-3},  // same direction
      {R"x(<path d="M0 0 h100 v100 h-100 z M25 25 v50 h50 v-50 z"/>)x", 7500, 1e-3},   // opposite: a hole
      {R"x(<circle cx="200" cy="200" r="100"/>)x", PI * r * r, 1e-3},
      // A bow tie crossing itself at (50, 50): two triangles.
      {R"x(<path d="M0 0 L100 100 L100 0 L0 100 Z"/>)x", 5000, 1e-3},
      // Pentagram of circumradius 50: the star is 5 R r sin 36 (inner radius r = 19.098);
      // evenodd leaves out the inner pentagon, 2.5 r^2 sin 72.
      {R"x(<polygon points="50,0 79.39,90.45 2.45,34.55 97.55,34.55 20.61,90.45"/>)x", 2806.4, 0.002},
      {R"x(<polygon points="50,0 79.39,90.45 2.45,34.55 97.55,34.55 20.61,90.45" fill-rule="evenodd"/>)x",
       2806.4 - 867.2, 0.002},
      {R"x(<rect width="10" height="10" transform="scale(2 3)"/>)x", 600, 1e-3},
  };
  for (const Case& c : cases) {
    const auto geometry = Tessellate(c.body);
    // Two contours of one path still make one geometry, since the fill rule needs them together.
    ASSERT_EQ(geometry.size(), 1u) << c.body;
    const VectorGeometry& g = geometry[0];
    EXPECT_NEAR(Area(g), c.area, c.area * c.tolerance) << c.body;
    EXPECT_EQ(g.indices.size() % 3, 0u);
    for (uint32_t i : g.indices) ASSERT_LT(i, g.vertices.size());
    EXPECT_EQ(g.color, Color::Black());
    // Only gradient fills carry texture coordinates; a solid one has just its colour.
    EXPECT_TRUE(g.uvs.empty());
  }
}

TEST(Tessellation, StrokesFollowCapsAndJoins) {
  const float w = 10, len = 100;
  struct Case {
    std::string body;
    double area;
  };
  // Left without its end so that each case can add attributes and close the element. With no fill,
  // the stroke is the only geometry.
  const std::string line = R"x(<path fill="none" stroke="#f00" stroke-width="10" d="M0 0 L100 0" )x";
  const std::string corner = R"x(<path fill="none" stroke="#f00" stroke-width="10" d="M0 0 L100 0 L100 100" )x";
  const double h = w / 2;
  // The square caps add 5 at each end, 110 × 10 = 1100, and the round ones add two half discs,
  // about 78.5. On the corner, the overlap of 25 is taken off once and the join adds 25 for a
  // miter, about 19.6 for a round and 12.5 for a bevel. The rect's stroke is the ring between 104
  // × 54 and 96 × 46, which is 1200.
  const Case cases[] = {
      {line + "/>", len * w},
      {line + R"x(stroke-linecap="square"/>)x", (len + w) * w},
      {line + R"x(stroke-linecap="round"/>)x", len * w + PI * h * h},
      // A right angle: two bands overlapping in an h x h square, plus the outer corner.
      {corner + R"x(stroke-linejoin="miter"/>)x", 2 * len * w - h * h + h * h},
      {corner + R"x(stroke-linejoin="round"/>)x", 2 * len * w - h * h + PI * h * h / 4},
      {corner + R"x(stroke-linejoin="bevel"/>)x", 2 * len * w - h * h + h * h / 2},
      {R"x(<rect x="10" y="10" width="100" height="50" fill="none" stroke="#000" stroke-width="4"/>)x",
       104.0 * 54 - 96.0 * 46},
  };
  for (const Case& c : cases) {
    const auto geometry = Tessellate(c.body);
    ASSERT_EQ(geometry.size(), 1u) << c.body;
    // At 2000 the tolerance is 4. That is less than the 25 that an overlap counted twice would
    // add, and less than the 5.4 between a miter and a round join, so the cases stay distinct.
    EXPECT_NEAR(Area(geometry[0]), c.area, c.area * 0.002) << c.body;
  }
  // Past the miter limit a corner is bevelled, as in SVG; within it the miter tip is drawn.
  auto areaOf = [](const std::string& attrs) {
    const auto g = Tessellate(R"x(<path fill="none" stroke="#000" stroke-width="10" d="M0 0 L100 10 L0 20" )x" + attrs +
                              "/>");
    // Anything but one geometry reads as 0, which fails the comparisons below without indexing
    // into an empty list.
    return g.size() == 1 ? Area(g[0]) : 0.0;
  };
  const double bevelled = areaOf(R"x(stroke-linejoin="bevel")x");
  EXPECT_NEAR(areaOf(R"x(stroke-linejoin="miter")x"), bevelled, bevelled * 1e-3);  // ratio 10 > limit 4
  // The tip is a triangle about 10 wide and 50 long, so it adds nearly 250; the margin of 150
  // leaves room for the details of the join.
  EXPECT_GT(areaOf(R"x(stroke-linejoin="miter" stroke-miterlimit="20")x"), bevelled + 150);
  // Fill first, then stroke, each with its colour; the stroke is drawn at its scaled width.
  const auto both = Tessellate(
      R"x(<rect width="10" height="10" fill="#0f0" stroke="#00f" stroke-width="2" transform="scale(2)"/>)x");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(both[1].color, Color(0, 0, 1, 1));
  // The scale makes the square 20 wide and the stroke 4, so the ring lies between 24 × 24 and 16 ×
  // 16, an area of 320.
  EXPECT_NEAR(Area(both[1]), (24.0 * 24 - 16.0 * 16), 1.0);
}

TEST(Tessellation, DegenerateShapesGiveNoGeometry) {
  const char* cases[] = {
      R"x(<path d="M10 10 L20 20 L30 30 Z"/>)x",                         // collinear: no area
      R"x(<path d="M10 10"/>)x",                                         // one point
      R"x(<path d="M10 10 Z" stroke="#000" stroke-linecap="round"/>)x",  // zero length
      R"x(<line x1="5" y1="5" x2="5" y2="5" stroke="#000" stroke-width="3"/>)x",
      R"x(<polyline points="1,1 1,1 1,1" stroke="#000"/>)x",
      R"x(<rect width="0" height="10"/>)x",
      R"x(<circle r="0"/>)x",
      R"x(<rect width="10" height="10" transform="scale(0)"/>)x",
      R"x(<rect width="10" height="10" fill="none"/>)x",
      R"x(<rect width="10" height="10" stroke="#000" stroke-width="0" fill="none"/>)x",
  };
  // The list itself has to be empty; an entry with no triangles would fail too.
  for (const char* c : cases) EXPECT_TRUE(Tessellate(c).empty()) << c;
  // Shapes built in code can hold anything: non-finite points are dropped, not drawn.
  auto shape = std::make_shared<VectorShape>();
  shape->fill = VectorFill::Solid(Color::Black());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only one control coordinate is NaN. The end points are finite and join up, so looking at the
  // ends alone would not find it.
  shape->contours.push_back({{{{0, 0}, {nan, 0}, {1, 1}, {2, 0}}, {{2, 0}, {2, 0}, {0, 5}, {0, 0}}}, true});
  EXPECT_TRUE(TessellateScene(*VectorNode::Single(shape, Mat3(1.0f)), TessellationOptions::High()).empty());
}

TEST(Tessellation, WorkIsBoundedWhateverTheLimitsAsk) {
  // Between two small squares, ten outlines of 300 long sides at a step distance that asks
  // for 1024 pieces per side (drawn unfilled, so only flattening costs): the point budget
  // runs out among them and the second square is skipped.
  std::string body = R"x(<rect width="5" height="5"/>)x";
  // The ten outlines have 299 drawn sides each, so at 1024 pieces a side they ask for about 3
  // million points in all.
  for (int k = 0; k < 10; ++k) {
    body += "<polyline fill=\"none\" points=\"";
    // x alternates between 0 and 500, which makes each side at least 500 long, and y moves on by 1
    // so that no two points coincide.
    for (int i = 0; i < 300; ++i) body += std::to_string(i % 2 ? 500 : 0) + "," + std::to_string(i + k) + " ";
    body += "\"/>";
  }
  body += R"x(<rect x="10" width="5" height="5"/>)x";
  TessellationOptions tiny = TessellationOptions::High();
  tiny.stepDistance = 1e-6f;
  LogCapture log(false);
  const auto geometry = Tessellate(body, tiny);
  // The outlines have neither fill nor stroke and give no geometry even when flattened, so the one
  // entry is the first square.
  ASSERT_EQ(geometry.size(), 1u);
  // One warning for the whole scene, not one for each shape that is skipped.
  EXPECT_EQ(log.Count("remaining shapes are skipped"), 1u);
}

TEST(VectorMesh, FillMeshScalesFlipsAndConcatenates) {
  // In view-box units the first rect spans x 100 to 200 and y 200 to 250, the translated one x 50
  // to 60 and y 0 to 10. Divided by 100, their common bounds are x 0.5 to 2 and y 0 to 2.5.
  const auto geometry = Tessellate(R"x(<rect x="100" y="200" width="100" height="50" fill="#f00"/>
                                       <rect x="0" y="0" width="10" height="10" fill="#00f" transform="translate(50 0)"/>)x");
  ASSERT_EQ(geometry.size(), 2u);
  const VectorMesh mesh = FillMesh(geometry, 100, false);
  ASSERT_EQ(mesh.positions.size(), geometry[0].vertices.size() + geometry[1].vertices.size());
  EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
  // Solid geometries have no uvs of their own, yet the mesh needs one for each vertex to keep its
  // arrays parallel.
  EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
  EXPECT_EQ(mesh.indices.size(), geometry[0].indices.size() + geometry[1].indices.size());
  for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
  EXPECT_EQ(mesh.colors.back(), Color(0, 0, 1, 1));
  const Rect bounds = mesh.Bounds();
  EXPECT_FLOAT_EQ(bounds.x, 0.5f);
  EXPECT_FLOAT_EQ(bounds.y, 0);
  EXPECT_FLOAT_EQ(bounds.XMax(), 2);
  EXPECT_FLOAT_EQ(bounds.YMax(), 2.5f);
  // Flipping negates y, so the range 0 to 2.5 becomes -2.5 to 0 and the lower bound changes place.
  const Rect flipped = FillMesh(geometry, 100, true).Bounds();
  EXPECT_FLOAT_EQ(flipped.y, -2.5f);
  EXPECT_FLOAT_EQ(flipped.YMax(), 0);
  EXPECT_TRUE(FillMesh({}, 100, false).Empty());
}

TEST(VectorMesh, ALargeFillMeshKeepsEveryGeometryInPlace) {
  // Enough vertices to be written by several threads, in geometries of uneven sizes.
  std::vector<VectorGeometry> geometry(300);
  // The sizes run from 100 to 997 vertices, 164,550 in total, so an even split of the vertices
  // among threads does not fall on an even split of the geometries.
  for (size_t k = 0; k < geometry.size(); ++k) {
    VectorGeometry& g = geometry[k];
    const float f = static_cast<float>(k);
    for (size_t i = 0; i < 100 + k * 3; ++i) g.vertices.emplace_back(f, static_cast<float>(i));
    for (uint32_t i = 0; i + 2 < g.vertices.size(); ++i) g.indices.insert(g.indices.end(), {i, i + 1, i + 2});
    // Only every third geometry has uvs, so a writer that skipped the others without moving its
    // position would shift all that follow.
    if (k % 3 == 0) g.uvs.assign(g.vertices.size(), Vec2(0.5f, f));
    g.color = Color(f / 300, 0, 0, 1);
    g.worldTransform = AffineTranslate({0, 1000});
  }
  const VectorMesh mesh = FillMesh(geometry, 10, true);
  size_t vertex = 0, index = 0;
  for (size_t k = 0; k < geometry.size(); ++k) {
    const VectorGeometry& g = geometry[k];
    for (size_t i = 0; i < g.vertices.size(); ++i, ++vertex) {
      // The positions are compared exactly, so the expected values have to follow the same float
      // steps: multiply by the reciprocal instead of dividing by 10, and negate y last.
      const float scale = 1.0f / 10;
      ASSERT_EQ(mesh.positions[vertex], Vec3(g.vertices[i].x * scale, -((g.vertices[i].y + 1000) * scale), 0)) << k;
      ASSERT_EQ(mesh.colors[vertex], g.color) << k;
      ASSERT_EQ(mesh.uvs[vertex], g.uvs.empty() ? Vec2(0) : g.uvs[i]) << k;
    }
    // `vertex` already stands past this geometry, so subtracting its size gives the position of
    // its first vertex, by which its indices have to be shifted.
    for (uint32_t i : g.indices) ASSERT_EQ(mesh.indices[index++], vertex - g.vertices.size() + i) << k;
  }
  // Together with the next check this shows that nothing follows the last geometry.
  EXPECT_EQ(vertex, mesh.positions.size());
  EXPECT_EQ(index, mesh.indices.size());
}

TEST(VectorSprite, RectangleIsTheBoundingBoxInViewBoxUnits) {
  // A marker-like rectangle: the sprite's rectangle is its box, y downwards.
  const auto geometry = Tessellate(R"x(<rect x="30" y="40" width="20" height="10" fill="#f0f"/>)x",
                                   TessellationOptions::Low());
  const VectorSprite sprite = BuildSprite(geometry, 100, {0.5f, 0.5f}, 128, false);
  EXPECT_EQ(sprite.rect, (Rect{30, 40, 20, 10}));
  // Without a gradient there is nothing to draw into a texture, whatever size is asked for.
  EXPECT_TRUE(sprite.texture.Empty());
  const Rect local = sprite.mesh.Bounds();  // centred on the pivot, in world units
  // The box is 20 by 10, or 0.2 by 0.1 after dividing by 100; a pivot at its middle puts the lower
  // corner at (-0.1, -0.05).
  EXPECT_FLOAT_EQ(local.x, -0.1f);
  EXPECT_FLOAT_EQ(local.y, -0.05f);
  EXPECT_FLOAT_EQ(local.width, 0.2f);
  EXPECT_EQ(BuildSprite({}, 100, {0.5f, 0.5f}, 128, false).rect, Rect{});
}

TEST(VectorSprite, GradientTexturesMatchTheGradient) {
  const auto geometry = Tessellate(R"x(
    <linearGradient id="l"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
    <radialGradient id="r"><stop offset="0" stop-color="#ff0"/><stop offset="1" stop-color="#0f0"/></radialGradient>
    <rect x="10" y="10" width="200" height="100" fill="url(#l)"/>
    <circle cx="300" cy="300" r="50" fill="url(#r)"/>)x");
  ASSERT_EQ(geometry.size(), 2u);
  const VectorGeometry& linear = geometry[0];
  EXPECT_EQ(linear.color, Color::White());  // the texture carries the colours
  ASSERT_EQ(linear.uvs.size(), linear.vertices.size());

  const VectorSprite one = BuildSprite({linear}, 100, {0.5f, 0.5f}, 128, true);
  ASSERT_EQ(one.texture.width, 128);
  ASSERT_EQ(one.texture.height, 128);
  EXPECT_EQ(one.rect, (Rect{10, 10, 200, 100}));
  // Left edge red, right edge blue, the same down each column.
  EXPECT_GT(one.texture.At(0, 64)[0], 250);
  EXPECT_GT(one.texture.At(127, 0)[2], 250);
  // Column 64 of 128 is at about 0.504 of the width, so red is about 255 × 0.496 = 126.5.
  EXPECT_NEAR(one.texture.At(64, 10)[0], 127, 2);
  EXPECT_EQ(one.texture.At(64, 10)[0], one.texture.At(64, 120)[0]);
  // The mesh's uvs are those of the geometry, so a FillMesh mesh can use the same texture.
  EXPECT_EQ(one.mesh.uvs, FillMesh({linear}, 100, false).uvs);
  // Flipped: y up around the pivot.
  EXPECT_FLOAT_EQ(one.mesh.Bounds().y, -0.5f);

  const VectorSprite radial = BuildSprite({geometry[1]}, 100, {0.5f, 0.5f}, 128, true);
  // The texture spans the circle's bounding box, so its middle is the gradient's centre and the
  // middle of its top row lies on the circle, at the last stop.
  const uint8_t* centre = radial.texture.At(64, 64);
  EXPECT_GT(centre[0], 245);  // yellow at the centre
  EXPECT_GT(centre[1], 245);
  const uint8_t* edge = radial.texture.At(64, 0);  // on the circle: green
  EXPECT_LT(edge[0], 20);

  // Two gradients share one texture, one slot each; their uvs move into their slot.
  const VectorSprite both = BuildSprite(geometry, 100, {0.5f, 0.5f}, 16, false);
  EXPECT_EQ(both.texture.width, 16);
  EXPECT_EQ(both.texture.height, 32);
  // The 32 rows are two slots of 16, one above the other, so v stays within 0 to 0.5 for the first
  // gradient and 0.5 to 1 for the second. The mesh keeps the order of the geometries, so the
  // linear one's vertices come first.
  for (size_t i = 0; i < linear.vertices.size(); ++i) EXPECT_LE(both.mesh.uvs[i].y, 0.5f);
  for (size_t i = linear.vertices.size(); i < both.mesh.uvs.size(); ++i) EXPECT_GE(both.mesh.uvs[i].y, 0.5f);
}
