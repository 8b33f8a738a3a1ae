#pragma once
// A mesh used for hit tests, in world space.
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Mesh.h"
#include "platform/physics/Geometry.h"

namespace platform {

/// Collides with the triangles of its mesh placed by the object's transform; follows
/// changes of either from the next query on. Only colliders that are enabled on active
/// objects are met.
class MeshCollider : public Component {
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

  static const std::vector<MeshCollider*>& All();

 private:
  void Rebuild() const;
  MeshPtr mesh;
  mutable std::vector<Triangle> triangles;
  mutable Vec3 boundsMin{0}, boundsMax{0};
  mutable uint64_t builtWorldVersion = 0, builtMeshVersion = ~0ull;
  mutable uint64_t dataVersion = 1;
};

}  // namespace platform
