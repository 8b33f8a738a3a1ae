/*
 * Collects UI shapes into shared vertex and index lists, cut into batches that each cover a run of
 * indices with one texture. Both add methods call UseTexture before appending indices, because a
 * new batch starts at the current end of the list, and then raise the last batch's count.
 * Untextured shapes join the open batch and are told apart by the shade in their vertices.
 */
#include "platform/widgets/detail/UiMesh.h"

namespace platform {

void UiMesh::UseTexture(const TexturePtr& texture) {
  uint32_t first = static_cast<uint32_t>(indices.size());
  if (batches.empty()) batches.push_back({texture, first, 0});
  else if (!texture || batches.back().texture == texture) return;
  else if (!batches.back().texture) batches.back().texture = texture;
  else batches.push_back({texture, first, 0});
}

namespace {
UiShade WithoutTexture(UiShade shade, const TexturePtr& texture) {
  if (texture) return shade;
  if (shade == UiShade::RoundedRect) return UiShade::RoundedRectUntextured;
  if (shade == UiShade::Plain) return UiShade::PlainUntextured;
  return shade;
}
}  // namespace

void UiMesh::AddRect(const Rect& rect, const Rect& uv, const Color& color, const TexturePtr& texture, UiShade shade,
                     const Rect& shapeRect, float radius, float edge) {
  if (rect.width <= 0 || rect.height <= 0) return;
  UseTexture(texture);
  shade = WithoutTexture(shade, texture);
  Vec2 centre = shapeRect.Center();
  Vec4 shape(shapeRect.width * 0.5f, shapeRect.height * 0.5f, radius, edge);
  uint32_t base = static_cast<uint32_t>(vertices.size());
  const Vec2 corners[4] = {{rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
  // The fourth value is the position relative to the shape's centre, not the quad's, so a quad may
  // be larger than its shape, as for shadows.
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color, corners[i] - centre, shape, shade});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches.back().indexCount += 6;
}

void UiMesh::AddTriangles(const std::vector<UiVertex>& v, const std::vector<uint32_t>& tri, const TexturePtr& texture) {
  if (v.empty() || tri.size() < 3) return;
  UseTexture(texture);
  // Incoming indices count from the start of `v`: with 8 vertices already stored, index 2 becomes
  // 10.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (const UiVertex& vertex : v) {
    vertices.push_back(vertex);
    vertices.back().shade = WithoutTexture(vertex.shade, texture);
  }
  uint32_t count = 0;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    // Triangles with an index out of range are skipped, and the loop bound drops an incomplete
    // last one. `count` covers only what was added, so the batch matches the index list.
    if (tri[i] >= v.size() || tri[i + 1] >= v.size() || tri[i + 2] >= v.size()) continue;
    indices.insert(indices.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
    count += 3;
  }
  batches.back().indexCount += count;
}

}  // namespace platform
