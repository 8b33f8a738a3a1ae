/*
 * Builds sprites either as a two-triangle quad cut from a texture rectangle or around triangles
 * the caller supplies, limiting the scale from below so that divisions by it stay finite.
 */
#include "platform/gfx/Sprite.h"

#include <algorithm>

namespace platform {

SpritePtr Sprite::Create(TexturePtr texture, const Rect& rect, Vec2 pivot, float pixelsPerUnit) {
  SpritePtr s(new Sprite());
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = std::max(pixelsPerUnit, 0.0001f);
  float w = rect.width / s->pixelsPerUnit, h = rect.height / s->pixelsPerUnit;
  // The pivot lands on the local origin: 200 x 100 pixels at 100 a unit with pivot (0.5, 0.5) span
  // -1..1 by -0.5..0.5.
  float x0 = -pivot.x * w, y0 = -pivot.y * h;
  float tw = s->texture ? static_cast<float>(s->texture->Width()) : 1.0f;
  float th = s->texture ? static_cast<float>(s->texture->Height()) : 1.0f;
  // Pixels become fractions of the texture: x 64 in a width of 256 gives 0.25.
  float u0 = rect.x / tw, v0 = rect.y / th, u1 = rect.XMax() / tw, v1 = rect.YMax() / th;
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}});
  mesh->SetUV({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  s->mesh = std::move(mesh);
  return s;
}

SpritePtr Sprite::CreateFromGeometry(TexturePtr texture, MeshPtr geometry, const Rect& rect, Vec2 pivot,
                                     float pixelsPerUnit) {
  SpritePtr s(new Sprite());
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = std::max(pixelsPerUnit, 0.0001f);
  // A null geometry becomes an empty mesh, so GetMesh() has an object to return.
  s->mesh = geometry ? std::move(geometry) : std::make_shared<Mesh>();
  return s;
}

}  // namespace platform
