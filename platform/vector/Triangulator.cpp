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

}  // namespace

bool TriangulatePolygons(const std::vector<std::vector<Vec2>>& polygons, FillRule rule,
                         std::vector<Vec2>& vertices, std::vector<uint32_t>& indices) {
  TessState state;
  size_t total = 0;
  for (const auto& polygon : polygons) total += polygon.size();
  if (total < 3) return true;
  state.points.reserve(total + total / 4);
  Tess holder;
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
