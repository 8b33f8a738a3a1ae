/*
 * Converts the vector facility's plain meshes, images and sprites into engine objects. The mesh
 * functions share one filler, which copies or moves arrays depending on whether the caller keeps
 * the source. A sprite is put together from the texture and mesh conversions, with its rectangle
 * scaled to pixels.
 */
#include "platform/gfx/VectorUpload.h"

#include <algorithm>

namespace platform {

namespace {

// Copies from a mesh that is kept, moves from one that is not.
template <typename Source>
void FillFrom(Mesh& mesh, Source&& source) {
  std::vector<Color32> colors;
  colors.reserve(source.colors.size());
  for (const Color& c : source.colors) colors.emplace_back(c);
  // The cast by itself moves nothing: each forward gives up just the one array it names, so uvs
  // and indices are still intact below.
  mesh.SetVertices(std::forward<Source>(source).positions);
  mesh.SetColors(std::move(colors));
  // Solid geometry has (0, 0) everywhere, which is what a mesh without coordinates reads:
  // a third of the vertex data not kept.
  const bool anyUv = std::any_of(source.uvs.begin(), source.uvs.end(), [](const Vec2& t) { return t != Vec2(0); });
  mesh.SetUV(anyUv ? std::forward<Source>(source).uvs : std::vector<Vec2>{});
  mesh.SetTriangles(std::forward<Source>(source).indices);
}

}  // namespace

void FillMeshFrom(Mesh& mesh, const VectorMesh& source) { FillFrom(mesh, source); }

MeshPtr MeshFrom(const VectorMesh& source) {
  auto mesh = std::make_shared<Mesh>();
  FillFrom(*mesh, source);
  return mesh;
}

MeshPtr MeshFrom(VectorMesh&& source) {
  auto mesh = std::make_shared<Mesh>();
  FillFrom(*mesh, std::move(source));
  return mesh;
}

TexturePtr TextureFrom(const RgbaImage& image) {
  // The loop below reads four bytes a pixel unchecked, so a 2 x 2 image must hold exactly 16.
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
  auto texture = std::make_shared<Texture>(image.width, image.height);
  std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = Color32(image.pixels[i * 4], image.pixels[i * 4 + 1], image.pixels[i * 4 + 2], image.pixels[i * 4 + 3]);
  texture->SetPixels(pixels);
  texture->Apply();
  return texture;
}

SpritePtr SpriteFrom(const VectorSprite& source, float svgUnitsPerWorldUnit, float pixelsPerUnit) {
  // With 50 SVG units per world unit and 100 pixels per unit, k is 2 and a width of 30 becomes 60.
  float k = pixelsPerUnit / (svgUnitsPerWorldUnit > 0 ? svgUnitsPerWorldUnit : 1.0f);
  Rect rect{source.rect.x * k, source.rect.y * k, source.rect.width * k, source.rect.height * k};
  return Sprite::CreateFromGeometry(TextureFrom(source.texture), MeshFrom(source.mesh), rect, source.pivot,
                                    pixelsPerUnit);
}

}  // namespace platform
