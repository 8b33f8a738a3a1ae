#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
struct Colliders {
  std::vector<MeshCollider*> all;
};
std::vector<MeshCollider*>& Registry() { return EngineState<Colliders>().all; }
}  // namespace

const std::vector<MeshCollider*>& MeshCollider::All() { return Registry(); }

MeshCollider::MeshCollider() { Registry().push_back(this); }
MeshCollider::MeshCollider(const MeshCollider& other) : Component(other), mesh(other.mesh) { Registry().push_back(this); }
MeshCollider::~MeshCollider() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void MeshCollider::SetSharedMesh(MeshPtr m) {
  mesh = std::move(m);
  builtMeshVersion = ~0ull;
}

bool MeshCollider::Refresh(uint64_t& version) const {
  const Transform& t = GetTransform();
  if (t.WorldVersion() != builtWorldVersion || (mesh ? mesh->Version() : 0) != builtMeshVersion)
    Rebuild();
  if (version == dataVersion) return false;
  version = dataVersion;
  return true;
}

const std::vector<Triangle>& MeshCollider::WorldTriangles() const {
  uint64_t v = dataVersion;
  Refresh(v);
  return triangles;
}

void MeshCollider::WorldBounds(Vec3& min, Vec3& max) const {
  uint64_t v = dataVersion;
  Refresh(v);
  min = boundsMin;
  max = boundsMax;
}

void MeshCollider::Rebuild() const {
  const Transform& t = GetTransform();
  builtWorldVersion = t.WorldVersion();
  builtMeshVersion = mesh ? mesh->Version() : 0;
  ++dataVersion;
  triangles.clear();
  boundsMin = boundsMax = Vec3(0);
  if (!mesh) return;
  const Mat4& m = t.LocalToWorld();
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Triangles();
  std::vector<Vec3> world(v.size());
  for (size_t i = 0; i < v.size(); ++i) world[i] = Vec3(m * Vec4(v[i], 1.0f));
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    triangles.push_back({world[idx[i]], world[idx[i + 1]], world[idx[i + 2]]});
  }
  if (triangles.empty()) return;
  boundsMin = boundsMax = triangles[0].a;
  for (const Triangle& tri : triangles)
    for (const Vec3& p : {tri.a, tri.b, tri.c}) {
      boundsMin = glm::min(boundsMin, p);
      boundsMax = glm::max(boundsMax, p);
    }
}

}  // namespace platform
