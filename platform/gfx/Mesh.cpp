/*
 * Stores the vertex, colour, UV and index streams of a mesh and takes a fresh version on every
 * edit, so that GetBounds() rescans the vertices only when the version has moved since its last
 * scan.
 */
#include "platform/gfx/Mesh.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
// Versions are unique across meshes, so a version alone tells one state of one mesh.
std::atomic<uint64_t> lastVersion{0};
}  // namespace

Mesh::Mesh() : version(++lastVersion) {}

void Mesh::Touch() { version = ++lastVersion; }

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices = std::move(v);
  Touch();
}
void Mesh::SetColors(std::vector<Color32> c) {
  colors = std::move(c);
  Touch();
}
void Mesh::SetUV(std::vector<Vec2> t) {
  uv = std::move(t);
  Touch();
}
void Mesh::SetTriangles(std::vector<uint32_t> i) {
  indices = std::move(i);
  Touch();
}
void Mesh::Clear() {
  vertices.clear();
  colors.clear();
  uv.clear();
  indices.clear();
  Touch();
}

const Bounds& Mesh::GetBounds() const {
  // Even an edit of colours alone outdates the bounds, since all streams share one version.
  if (boundsVersion != version) {
    boundsVersion = version;
    if (vertices.empty()) {
      bounds = {};
    } else {
      // Starting from the first vertex keeps the origin out: x values 2 and 5 give 2..5, not 0..5.
      bounds.min = bounds.max = vertices[0];
      for (const Vec3& p : vertices) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
      }
    }
  }
  return bounds;
}

}  // namespace platform
