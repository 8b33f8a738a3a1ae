#include "platform/vector/VectorMesh.h"

#include <algorithm>

#include "platform/vector/Affine.h"

namespace platform {

Rect VectorMesh::Bounds() const {
  if (positions.empty()) return {};
  Vec2 lo(positions[0]), hi(positions[0]);
  for (const Vec3& p : positions) {
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

VectorMesh FillMesh(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, bool flipY) {
  VectorMesh mesh;
  const float scale = svgUnitsPerWorldUnit > 0 ? 1.0f / svgUnitsPerWorldUnit : 1.0f;
  for (const VectorGeometry& g : geometry) {
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (size_t i = 0; i < g.vertices.size(); ++i) {
      Vec2 p = TransformPoint(g.worldTransform, g.vertices[i]) * scale;
      if (flipY) p.y = -p.y;
      mesh.positions.emplace_back(p, 0.0f);
      mesh.colors.push_back(g.color);
      mesh.uvs.push_back(i < g.uvs.size() ? g.uvs[i] : Vec2(0));
    }
    for (uint32_t index : g.indices) mesh.indices.push_back(base + index);
  }
  return mesh;
}

}  // namespace platform
