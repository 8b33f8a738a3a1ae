#pragma once
// A mesh used for hit tests, in world space.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"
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

  /// World-space triangles and their box, brought up to date when asked.
  const std::vector<Triangle>& WorldTriangles() const;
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
  mutable std::vector<Triangle> triangles;
  mutable Vec3 boundsMin{0}, boundsMax{0};
  mutable uint64_t builtWorldVersion = 0, builtMeshVersion = ~0ull;
  mutable uint64_t dataVersion = 1;
  // The transform told to report moves, once the collider has one to watch.
  mutable const Transform* watched = nullptr;
  uint32_t indexSlot = 0;
};

}  // namespace platform
