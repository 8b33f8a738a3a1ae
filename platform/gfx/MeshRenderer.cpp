/*
 * Picks the material a mesh is drawn with and writes its look into the draw item. A private
 * material, once made, wins over the shared one. Its edits arrive through the observer callback,
 * while edits of the shared one are found by comparing versions.
 */
#include "platform/gfx/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial) {
  if (other.ownMaterial) {
    ownMaterial = std::make_unique<Material>(*other.ownMaterial);
    ownMaterial->SetObserver(this);
  }
}

void MeshRenderer::SetMesh(MeshPtr m) {
  mesh = std::move(m);
  MarkLookChanged();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  sharedMaterial = std::move(m);
  // Without this reset Drawn() would keep returning the old private copy. Pointers handed out by
  // GetMaterial() end here.
  ownMaterial.reset();
  MarkLookChanged();
}

Material* MeshRenderer::GetMaterial() {
  if (!ownMaterial && sharedMaterial) {
    ownMaterial = std::make_unique<Material>(*sharedMaterial);
    ownMaterial->SetObserver(this);
    MarkLookChanged();
  }
  return ownMaterial.get();
}

bool MeshRenderer::LookOutdated() const {
  const Material* m = Drawn();
  // 0 stands for no material; real versions start at 1.
  return (m ? m->Version() : 0) != builtMaterialVersion;
}

void MeshRenderer::BuildLook(DrawItem& item) {
  const Material* m = Drawn();
  builtMaterialVersion = m ? m->Version() : 0;
  item.mesh = m ? mesh : nullptr;
  item.tint = m ? m->GetColor() : Color::White();
  item.texture = m ? m->MainTexture() : nullptr;
  item.mode = item.texture ? ShadeMode::Textured : ShadeMode::Color;
}

}  // namespace platform
