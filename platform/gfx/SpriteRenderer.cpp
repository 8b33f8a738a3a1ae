/*
 * Keeps a sprite and a tint, flags the look as changed when they are set, and fills the draw item,
 * using plain colour shading without a texture.
 */
#include "platform/gfx/SpriteRenderer.h"

namespace platform {

void SpriteRenderer::SetSprite(SpritePtr s) {
  sprite = std::move(s);
  MarkLookChanged();
}

void SpriteRenderer::SetColor(const Color& c) {
  if (c == color) return;
  color = c;
  MarkLookChanged();
}

void SpriteRenderer::BuildLook(DrawItem& item) {
  item.mesh = sprite ? sprite->GetMesh() : nullptr;
  item.texture = sprite ? sprite->GetTexture() : nullptr;
  item.tint = color;
  item.mode = item.texture ? ShadeMode::Textured : ShadeMode::Color;
}

}  // namespace platform
