#pragma once
// Draws a mesh with a material.
#include "platform/core/Mesh.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Renderer.h"

namespace platform {

/// Draws `Mesh()` with the renderer's material: vertex colour × "_Color", × "_MainTex"
/// when the material has a texture. Edits to the mesh or the material show in the next
/// frame. Needs both a mesh and a material to draw.
class MeshRenderer : public Renderer, public MaterialObserver {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  const MeshPtr& GetMesh() const { return mesh; }
  void SetMesh(MeshPtr m);
  /// The material shared with other renderers (not copied).
  const MaterialPtr& SharedMaterial() const { return sharedMaterial; }
  void SetSharedMaterial(MaterialPtr m);
  /// This renderer's own material: a copy of the shared one made at the first call, so
  /// tints set on it change this renderer only. nullptr when there is no material.
  Material* GetMaterial();
  void OnMaterialChanged() override { MarkLookChanged(); }

 protected:
  void BuildLook(DrawItem& item) override;
  bool LookOutdated() const override;

 private:
  const Material* Drawn() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }
  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  std::unique_ptr<Material> ownMaterial;
  uint64_t builtMaterialVersion = 0;
};

}  // namespace platform
