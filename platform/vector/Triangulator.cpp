#include "platform/vector/Triangulator.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>

namespace platform {
namespace {

struct TessState {
  std::vector<Vec2> points;        // inputs, then points made where edges cross
  std::vector<uint32_t> emitted;   // indices into points, three per triangle
  bool failed = false;
};

void OnBegin(GLenum, void*) {}
// Registering an edge-flag callback makes GLU emit plain triangles (no fans or strips).
void OnEdgeFlag(GLboolean, void*) {}

void OnVertex(void* vertexData, void* user) {
  auto* state = static_cast<TessState*>(user);
  state->emitted.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vertexData)));
}

void OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** outData, void* user) {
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

}  // namespace

bool TriangulatePolygons(const std::vector<std::vector<Vec2>>& polygons, FillRule rule,
                         std::vector<Vec2>& vertices, std::vector<uint32_t>& indices, bool allowFan) {
  if (allowFan && polygons.size() == 1 && IsConvexRing(polygons[0])) {
    const std::vector<Vec2>& ring = polygons[0];
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), ring.begin(), ring.end());
    for (uint32_t i = 1; i + 1 < ring.size(); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
    return true;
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
