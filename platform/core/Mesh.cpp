/*
 * Keeps mesh data and stamps each change with a number from one atomic counter shared by all
 * meshes. The setters replace an array and call Touch, which takes the next number and then tells
 * the watchers; edits that replace the indices also copy it to trianglesVersion.
 */
#include "platform/core/Mesh.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
// Versions are unique across meshes, so a version alone tells one state of one mesh.
std::atomic<uint64_t> lastVersion{0};
}  // namespace

// Relies on version being declared before trianglesVersion, as members are initialised in that
// order.
Mesh::Mesh() : version(++lastVersion), trianglesVersion(version) {}

uint64_t Mesh::LatestVersion() { return lastVersion; }

Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      colors(other.colors),
      uv(other.uv),
      indices(other.indices),
      version(++lastVersion),
      trianglesVersion(version) {}

// Watchers stay with the mesh assigned to and are told of its new data.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices = other.vertices;
  colors = other.colors;
  uv = other.uv;
  indices = other.indices;
  Touch();
  trianglesVersion = version;
  return *this;
}

void Mesh::Touch() {
  version = ++lastVersion;
  for (MeshWatcher* w : watchers) w->MeshChanged();
}

void Mesh::Watch(MeshWatcher* watcher) const { watchers.push_back(watcher); }

void Mesh::Unwatch(MeshWatcher* watcher) const {
  watchers.erase(std::remove(watchers.begin(), watchers.end(), watcher), watchers.end());
}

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
  trianglesVersion = version;
}
void Mesh::Clear() {
  vertices.clear();
  colors.clear();
  uv.clear();
  indices.clear();
  Touch();
  trianglesVersion = version;
}

// Computed at the first call after a change. Versions start at 1, so the initial boundsVersion of
// 0 never matches.
const Bounds& Mesh::GetBounds() const {
  if (boundsVersion != version) {
    boundsVersion = version;
    if (vertices.empty()) {
      bounds = {};
    } else {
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
