#pragma once
// Draws a sprite with a tint.
#include "platform/core/Color.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Sprite.h"

namespace platform {

/// Draws its sprite at the object's transform, multiplied by `Color()` (white by default).
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other) : Renderer(other), sprite(other.sprite), color(other.color) {}

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr s);
  const Color& GetColor() const { return color; }
  void SetColor(const Color& c);

 protected:
  void BuildLook(DrawItem& item) override;

 private:
  SpritePtr sprite;
  Color color = Color::White();
};

}  // namespace platform
