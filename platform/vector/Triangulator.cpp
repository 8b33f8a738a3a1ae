#include "platform/vector/detail/Triangulator.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/vector/Crossings.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>

namespace platform {
namespace {

struct TessState {
  std::vector<Vec2> points;       // inputs, then points made where edges cross
  std::vector<uint32_t> emitted;  // indices into points, three per triangle
  bool failed = false;
};

void OnBegin(GLenum, void*) {}
// Registering an edge-flag callback makes GLU emit plain triangles (no fans or strips).
void OnEdgeFlag(GLboolean, void*) {}

void OnVertex(void* vertexData, void* user) {
  auto* state = static_cast<TessState*>(user);
  state->emitted.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vertexData)));
}

void OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** outData, void* user) {
  auto* state = static_cast<TessState*>(user);
  const uint32_t index = static_cast<uint32_t>(state->points.size());
  state->points.emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]));
  *outData = reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}

void OnError(GLenum, void* user) { static_cast<TessState*>(user)->failed = true; }

struct Tess {
  GLUtesselator* tess = gluNewTess();
  ~Tess() {
    if (tess) gluDeleteTess(tess);
  }
};

// A simple convex ring: every turn the same way and one full turn in total (a pentagram
// turns the same way at every corner too, but twice around).
bool IsConvexRing(const std::vector<Vec2>& ring) {
  const size_t n = ring.size();
  if (n < 3) return false;
  int sign = 0;
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
    const Vec2 e1 = b - a, e2 = c - b;
    const double cross = double(e1.x) * e2.y - double(e1.y) * e2.x;
    const double dot = double(e1.x) * e2.x + double(e1.y) * e2.y;
    if (!std::isfinite(cross)) return false;
    if (cross != 0) {
      const int s = cross > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    } else if (dot < 0) {
      return false;  // folds back on itself
    }
    turning += std::atan2(cross, dot);
  }
  return sign != 0 && std::fabs(std::fabs(turning) - 2 * 3.14159265358979) < 1e-3;
}

double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Triangulates a simple ring that is monotone along `axis` (0: x, 1: y) in linear time, with
// the stack sweep over its two chains; returns false, appending nothing, when the ring is
// not monotone, is not simple, has no area or repeats a point. Points compare by the axis
// coordinate and then by the other one, so that edges across the axis need no special case.
bool TriangulateMonotone(const std::vector<Vec2>& ring, int axis, std::vector<Vec2>& vertices,
                         std::vector<uint32_t>& indices) {
  const size_t n = ring.size();
  if (n < 3) return false;
  auto before = [&](size_t a, size_t b) {  // whether ring[a] comes first in the sweep
    const float ka = ring[a][axis], kb = ring[b][axis];
    return ka != kb ? ka > kb : ring[a][1 - axis] > ring[b][1 - axis];
  };
  size_t top = 0, bottom = 0, extremes = 0;
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    if (ring[i] == ring[next] || !std::isfinite(ring[i].x) || !std::isfinite(ring[i].y)) return false;
    if (before(i, prev) == before(i, next)) ++extremes;
    if (before(i, top)) top = i;
    if (before(bottom, i)) bottom = i;
    area += double(ring[i].x) * ring[next].y - double(ring[next].x) * ring[i].y;
  }
  if (extremes != 2 || area == 0) return false;
  // Chain 0 runs forward from the top to the bottom, chain 1 backward; merged in sweep order.
  // With the ring counter-clockwise (area > 0) chain 0's vertices turn left where convex and
  // lie right of chain 1 (both walked down), chain 1's the other way round.
  const double orientation = area > 0 ? 1.0 : -1.0;
  std::vector<uint32_t> order;
  std::vector<uint8_t> chain(n, 0);
  order.reserve(n);
  order.push_back(uint32_t(top));
  size_t a = (top + 1) % n, b = (top + n - 1) % n;  // next on chain 0, on chain 1
  size_t lastA = top, lastB = top;
  while (order.size() < n - 1) {
    const bool takeA = b == bottom || (a != bottom && before(a, b));
    const size_t v = takeA ? a : b;
    // Simple: the vertex lies strictly on the inner side of the other chain's edge here.
    const size_t from = takeA ? lastB : lastA, to = takeA ? b : a;
    const double side = Cross(ring[from], ring[to], ring[v]) * orientation;
    if (takeA ? side >= 0 : side <= 0) return false;
    chain[v] = takeA ? 0 : 1;
    order.push_back(uint32_t(v));
    if (takeA) lastA = a, a = (a + 1) % n;
    else lastB = b, b = (b + n - 1) % n;
  }
  order.push_back(uint32_t(bottom));

  const uint32_t base = static_cast<uint32_t>(vertices.size());
  const size_t indexStart = indices.size();
  auto emit = [&](uint32_t p, uint32_t q, uint32_t r) {
    if (Cross(ring[p], ring[q], ring[r]) != 0) indices.insert(indices.end(), {base + p, base + q, base + r});
  };
  std::vector<uint32_t> stack = {order[0], order[1]};
  for (size_t j = 2; j + 1 < n; ++j) {
    const uint32_t u = order[j];
    if (chain[u] != chain[stack.back()]) {
      for (size_t k = 0; k + 1 < stack.size(); ++k) emit(u, stack[k], stack[k + 1]);
      stack = {order[j - 1], u};
    } else {
      uint32_t last = stack.back();
      stack.pop_back();
      const double convex = orientation * (chain[u] == 0 ? 1.0 : -1.0);
      while (!stack.empty() && Cross(ring[stack.back()], ring[last], ring[u]) * convex > 0) {
        emit(u, last, stack.back());
        last = stack.back();
        stack.pop_back();
      }
      stack.push_back(last);
      stack.push_back(u);
    }
  }
  for (size_t k = 0; k + 1 < stack.size(); ++k) emit(order[n - 1], stack[k], stack[k + 1]);
  if (indices.size() == indexStart) return false;
  vertices.insert(vertices.end(), ring.begin(), ring.end());
  return true;
}
}  // namespace

bool TriangulatePolygons(const std::vector<std::vector<Vec2>>& polygons, FillRule rule, std::vector<Vec2>& vertices,
                         std::vector<uint32_t>& indices, bool allowShortcuts) {
  if (allowShortcuts && polygons.size() == 1) {
    const std::vector<Vec2>& ring = polygons[0];
    if (IsConvexRing(ring)) {
      const uint32_t base = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(), ring.begin(), ring.end());
      for (uint32_t i = 1; i + 1 < ring.size(); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
      return true;
    }
    if (TriangulateMonotone(ring, 1, vertices, indices) || TriangulateMonotone(ring, 0, vertices, indices)) return true;
  }
  // The sweep's work grows with the crossings; a fill tangled past the limit is not drawn.
  if (CountCrossings(polygons) > MAX_FILL_CROSSINGS) {
    Log::Warning("vector: a fill crosses its own edges more than " + std::to_string(MAX_FILL_CROSSINGS) +
                 " times; it is not drawn");
    return false;
  }
  TessState state;
  size_t total = 0;
  for (const auto& polygon : polygons) total += polygon.size();
  if (total < 3) return true;
  state.points.reserve(total + total / 4);
  state.emitted.reserve(total * 3);
  // One tessellator per thread, kept: creating one per shape costs more than small shapes do.
  thread_local Tess holder;
  GLUtesselator* tess = holder.tess;
  if (!tess) return false;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                  rule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, &state);
  for (const auto& polygon : polygons) {
    if (polygon.size() < 3) continue;
    gluTessBeginContour(tess);
    for (const Vec2& p : polygon) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      GLdouble coords[3] = {p.x, p.y, 0};
      const uint32_t index = static_cast<uint32_t>(state.points.size());
      state.points.push_back(p);
      gluTessVertex(tess, coords, reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  if (state.failed || state.emitted.size() % 3 != 0) return false;

  // Keep only the points that triangles use.
  std::vector<uint32_t> remap(state.points.size(), UINT32_MAX);
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  uint32_t next = base;
  for (uint32_t index : state.emitted) {
    if (index >= remap.size()) return false;
    if (remap[index] == UINT32_MAX) {
      remap[index] = next++;
      vertices.push_back(state.points[index]);
    }
    indices.push_back(remap[index]);
  }
  return true;
}

}  // namespace platform
