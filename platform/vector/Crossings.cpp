#include "platform/vector/Crossings.h"

#include <algorithm>

namespace platform {
namespace {

struct Edge {
  Vec2 a, b;
  float x0, x1;
};

double Cross(Vec2 o, Vec2 p, Vec2 q) {
  return double(p.x - o.x) * double(q.y - o.y) - double(p.y - o.y) * double(q.x - o.x);
}

// Proper crossings only: edges that touch at a shared end point (neighbours in a ring) do not count.
bool Crosses(const Edge& e, const Edge& f) {
  const double d1 = Cross(e.a, e.b, f.a), d2 = Cross(e.a, e.b, f.b);
  const double d3 = Cross(f.a, f.b, e.a), d4 = Cross(f.a, f.b, e.b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

constexpr size_t MAX_PAIR_TESTS = 30000000;

}  // namespace

size_t CountCrossings(const std::vector<std::vector<Vec2>>& rings, size_t stopAfter) {
  std::vector<Edge> edges;
  for (const auto& ring : rings)
    for (size_t i = 0, n = ring.size(); n >= 3 && i < n; ++i) {
      const Vec2 a = ring[i], b = ring[(i + 1) % n];
      edges.push_back({a, b, std::min(a.x, b.x), std::max(a.x, b.x)});
    }
  std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.x0 < f.x0; });
  std::vector<const Edge*> active;
  size_t crossings = 0, tests = 0;
  for (const Edge& e : edges) {
    // Edges that end left of this one can cross nothing from here on.
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* f) { return f->x1 < e.x0; }),
                 active.end());
    for (const Edge* f : active) {
      if (std::max(std::min(e.a.y, e.b.y), std::min(f->a.y, f->b.y)) <=
              std::min(std::max(e.a.y, e.b.y), std::max(f->a.y, f->b.y)) &&
          Crosses(e, *f) && ++crossings > stopAfter)
        return crossings;
    }
    if ((tests += active.size()) > MAX_PAIR_TESTS) return crossings;
    active.push_back(&e);
  }
  return crossings;
}

}  // namespace platform
