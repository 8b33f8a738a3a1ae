// The triangulator's shortcuts (convex fans, monotone sweeps) cover exactly what GLU covers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/vector/Vector.h"
#include "platform/vector/detail/Triangulator.h"

using namespace platform;

namespace {

// How many triangles cover each point of a grid over the rings' box (0 outside, 1 inside),
// with the grid offset so that no point falls on an edge of these rings.
std::vector<int> CoverCounts(const std::vector<Vec2>& v, const std::vector<uint32_t>& idx, Vec2 lo, Vec2 hi) {
  constexpr int GRID = 97;
  std::vector<int> counts(GRID * GRID, 0);
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec2 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
    for (int j = 0; j < GRID; ++j)
      for (int i = 0; i < GRID; ++i) {
        const Vec2 p = lo + (hi - lo) * Vec2((i + 0.5173f) / GRID, (j + 0.4391f) / GRID);
        auto side = [&](Vec2 o, Vec2 e) { return (e.x - o.x) * (p.y - o.y) - (e.y - o.y) * (p.x - o.x); };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0)) ++counts[j * GRID + i];
      }
  }
  return counts;
}

std::vector<Vec2> Star(int spikes, float inner, float outer) {
  std::vector<Vec2> ring;
  for (int i = 0; i < 2 * spikes; ++i) {
    const float a = 3.14159265f * i / spikes, r = i % 2 ? inner : outer;
    ring.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return ring;
}

}  // namespace

TEST(Triangulator, ShortcutsCoverWhatGluCovers) {
  std::vector<Vec2> combY, saw, blob;  // teeth on both sides, one tooth per height: monotone in y
  for (int i = 0; i <= 10; ++i) combY.emplace_back(i % 2 ? 30.0f : 10.0f, i * 10.0f);
  for (int i = 10; i >= 0; --i) combY.emplace_back(i % 2 ? 60.0f : 80.0f, i * 10.0f + 5);
  // Teeth on one side only, of changing depth: the sweep meets many vertices of one chain in
  // a row, reflex and convex.
  for (int i = 0; i <= 20; ++i) saw.emplace_back(i % 2 ? 10.0f + 3 * (i % 5) : 0.0f, i * 5.0f);
  saw.insert(saw.end(), {{40, 103}, {40, -2}});
  std::vector<Vec2> combX;  // the same turned a quarter: monotone in x only
  for (Vec2 p : combY) combX.emplace_back(p.y, p.x);
  for (int i = 0; i < 64; ++i) {
    const float a = 6.2831853f * i / 64, r = 50 + 12 * std::sin(3 * a) + 5 * std::cos(7 * a);
    blob.emplace_back(r * std::cos(a), 0.6f * r * std::sin(a));
  }
  const std::vector<Vec2> staircase = {
      {0, 0},   {40, 0},  {40, 10}, {30, 10}, {30, 20}, {20, 20},
      {20, 30}, {10, 30}, {10, 40}, {0, 40},  {0, 20}};                   // edges along both axes, collinear points
  const std::vector<Vec2> bowtie = {{0, 0}, {40, 30}, {40, 0}, {0, 30}};  // crosses itself
  const std::vector<Vec2> crossedChains = {{0, 0}, {20, 10}, {0, 20}, {20, 30}, {10, 40}, {30, 20}, {10, 5}};
  struct Case {
    const char* name;
    std::vector<Vec2> ring;
  } cases[] = {{"comb in y", combY},
               {"comb in x", combX},
               {"saw", saw},
               {"blob", blob},
               {"staircase", staircase},
               {"bowtie", bowtie},
               {"crossed chains", crossedChains},
               {"star", Star(7, 20, 50)},
               {"pentagram", {{0, 50}, {29, -40}, {-47, 15}, {47, 15}, {-29, -40}}}};
  for (const Case& c : cases)
    for (bool reversed : {false, true})
      for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
        std::vector<Vec2> ring = c.ring;
        if (reversed) std::reverse(ring.begin(), ring.end());
        Vec2 lo = ring[0], hi = ring[0];
        for (Vec2 p : ring) lo = glm::min(lo, p), hi = glm::max(hi, p);
        std::vector<Vec2> v, gv;
        std::vector<uint32_t> idx, gidx;
        ASSERT_TRUE(TriangulatePolygons({ring}, rule, v, idx));
        ASSERT_TRUE(TriangulatePolygons({ring}, rule, gv, gidx, false));
        for (uint32_t i : idx) ASSERT_LT(i, v.size());
        EXPECT_EQ(CoverCounts(v, idx, lo, hi), CoverCounts(gv, gidx, lo, hi))
            << c.name << (reversed ? " reversed" : "") << (rule == FillRule::EvenOdd ? " evenodd" : " nonzero");
      }
}

// Crossings are counted between any two edges, of one ring or of two; a fill tangled past the
// limit is refused before the sweep, whose work grows with them.
TEST(Triangulator, CountsCrossingsAndRefusesATangle) {
  auto starPolygon = [](int points, int step) {
    std::vector<Vec2> ring;
    for (int i = 0; i < points; ++i) {
      const float a = 6.2831853f * float(i * step % points) / float(points);
      ring.emplace_back(std::cos(a), std::sin(a));
    }
    return ring;
  };
  EXPECT_EQ(CountCrossings({starPolygon(5, 2)}), 5u);
  EXPECT_EQ(CountCrossings({starPolygon(7, 3)}), 14u);
  EXPECT_EQ(CountCrossings({Star(12, 0.5f, 1.0f)}), 0u);
  const std::vector<Vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<Vec2> across = {{1, -0.5f}, {2.5f, 1}, {1, 2.5f}, {-0.5f, 1}};
  EXPECT_EQ(CountCrossings({square, across}), 8u);

  // 301 points around a circle joined by a step of 150: every edge crosses almost every other.
  const std::vector<Vec2> tangle = starPolygon(301, 150);
  ASSERT_GT(CountCrossings({tangle}), MAX_FILL_CROSSINGS);
  LogCapture log(false);
  std::vector<Vec2> vertices;
  std::vector<uint32_t> indices;
  EXPECT_FALSE(TriangulatePolygons({tangle}, FillRule::NonZero, vertices, indices));
  EXPECT_TRUE(indices.empty());
  EXPECT_EQ(log.Count("crosses its own edges more than"), 1u);
}
