/*
 * Keeps a world-space box around a mesh and tells ColliderIndex when that box may be out of date.
 * Changes of the mesh or the transform only mark the collider; the box is recomputed in Refresh,
 * once the version numbers no longer match those of the last build.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/detail/ColliderIndex.h"

namespace platform {

MeshCollider::MeshCollider() { ColliderIndex::Get().Add(this); }

// The copy shares the mesh but registers its own watch. The cached box and `watched` keep their
// initial values, so its first Refresh rebuilds and attaches to its own transform.
MeshCollider::MeshCollider(const MeshCollider& other) : Component(other), mesh(other.mesh) {
  if (mesh) mesh->Watch(this);
  ColliderIndex::Get().Add(this);
}

MeshCollider::~MeshCollider() {
  if (mesh) mesh->Unwatch(this);
  if (watched) watched->Unwatch(this);
  ColliderIndex::Get().Remove(this);
}

void MeshCollider::SetSharedMesh(MeshPtr m) {
  if (mesh) mesh->Unwatch(this);
  mesh = std::move(m);
  if (mesh) mesh->Watch(this);
  // Two meshes can have the same version number, so a comparison alone could miss the swap. The
  // impossible version forces a rebuild.
  builtMeshVersion = ~0ull;
  ColliderIndex::Get().MarkChanged(this);
}

void MeshCollider::WorldChanged() { ColliderIndex::Get().MarkChanged(this); }
void MeshCollider::MeshChanged() { ColliderIndex::Get().MarkChanged(this); }

// The caller keeps `version` between calls. dataVersion starts at 1, so a caller starting from 0
// is told of a change the first time.
bool MeshCollider::Refresh(uint64_t& version) const {
  const Transform& t = GetTransform();
  if (t.WorldVersion() != builtWorldVersion || (mesh ? mesh->Version() : 0) != builtMeshVersion) Rebuild();
  if (version == dataVersion) return false;
  version = dataVersion;
  return true;
}

void MeshCollider::WorldBounds(Vec3& min, Vec3& max) const {
  // Passing the current version is only a way to trigger a rebuild if one is due; the answer is
  // not needed.
  uint64_t v = dataVersion;
  Refresh(v);
  min = boundsMin;
  max = boundsMax;
}

void MeshCollider::Rebuild() const {
  const Transform& t = GetTransform();
  // Watching starts at the first build: a collider has no object while it is constructed.
  if (!watched) {
    watched = &t;
    t.Watch(const_cast<MeshCollider*>(this));
  }
  builtWorldVersion = t.WorldVersion();
  builtMeshVersion = mesh ? mesh->Version() : 0;
  ++dataVersion;
  // Only the box is kept: world triangles for every region of a picture would be held for
  // the few a tap meets.
  boundsMin = boundsMax = Vec3(0);
  if (!mesh) return;
  const Mat4& m = t.LocalToWorld();
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Triangles();
  // Vertices that no valid triangle uses must not widen the box: with five vertices and the single
  // triangle 0, 1, 2, vertices 3 and 4 are ignored.
  std::vector<bool> used(v.size(), false);
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    used[idx[i]] = used[idx[i + 1]] = used[idx[i + 2]] = true;
  }
  bool any = false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!used[i]) continue;
    const Vec3 p(m * Vec4(v[i], 1.0f));
    // The first used vertex replaces the zero box; otherwise the world origin would be included in
    // it.
    boundsMin = any ? glm::min(boundsMin, p) : p;
    boundsMax = any ? glm::max(boundsMax, p) : p;
    any = true;
  }
}

}  // namespace platform
