#pragma once
// A mesh used for hit tests, in world space.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"
#include "platform/core/Transform.h"
#include "platform/physics/Geometry.h"

namespace platform {

/// Collides with the triangles of its mesh placed by the object's transform; follows
/// changes of either from the next query on. Only colliders that are enabled on active
/// objects are met.
class MeshCollider : public Component, private TransformWatcher, private MeshWatcher {
 public:
  MeshCollider();
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  const MeshPtr& SharedMesh() const { return mesh; }
  void SetSharedMesh(MeshPtr m);

  /// Calls `fn(const Triangle&)` with each triangle of the mesh placed in the world, in mesh
  /// order, until it returns true; whether one did. The triangles are placed as they are
  /// visited rather than kept: only the few colliders a query meets are ever asked.
  template <class Fn>
  bool AnyWorldTriangle(Fn&& fn) const;
  /// Minimum and maximum corners of the world box (both zero when there are no triangles).
  void WorldBounds(Vec3& min, Vec3& max) const;
  /// True when the world data changed since `version` (and updates it).
  bool Refresh(uint64_t& version) const;

 private:
  friend class ColliderIndex;
  void WorldChanged() override;
  void MeshChanged() override;
  void Rebuild() const;
  MeshPtr mesh;
  mutable Vec3 boundsMin{0}, boundsMax{0};
  mutable uint64_t builtWorldVersion = 0, builtMeshVersion = ~0ull;
  mutable uint64_t dataVersion = 1;
  // The transform told to report moves, once the collider has one to watch.
  mutable const Transform* watched = nullptr;
  uint32_t indexSlot = 0;
};

template <class Fn>
bool MeshCollider::AnyWorldTriangle(Fn&& fn) const {
  uint64_t v = dataVersion;
  Refresh(v);
  if (!mesh) return false;
  const Mat4& m = GetTransform().LocalToWorld();
  const auto& vertices = mesh->Vertices();
  const auto& idx = mesh->Triangles();
  auto world = [&](uint32_t i) { return Vec3(m * Vec4(vertices[i], 1.0f)); };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // Triangles naming a vertex the mesh does not have are left out.
    if (idx[i] >= vertices.size() || idx[i + 1] >= vertices.size() || idx[i + 2] >= vertices.size()) continue;
    if (fn(Triangle{world(idx[i]), world(idx[i + 1]), world(idx[i + 2])})) return true;
  }
  return false;
}

}  // namespace platform
