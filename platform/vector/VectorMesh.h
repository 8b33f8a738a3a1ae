#pragma once
// Tessellations as plain mesh arrays a renderer uploads.
#include <cstdint>
#include <vector>

#include "platform/vector/Tessellation.h"

namespace platform {

/// The scale vector scenes are drawn at: view-box units per world unit.
inline constexpr float SVG_UNITS_PER_WORLD_UNIT = 100;

/// Vertex arrays of one mesh; all arrays have one entry per vertex.
struct VectorMesh {
  std::vector<Vec3> positions;  ///< world units, z = 0
  std::vector<Color> colors;    ///< each geometry's colour
  std::vector<Vec2> uvs;        ///< gradient coordinates (0, 0 for solid geometry)
  std::vector<uint32_t> indices;

  bool Empty() const { return indices.empty(); }
  /// Bounding box of the positions in x and y; all zero when empty.
  Rect Bounds() const;
};

/// Concatenates the geometries: each vertex goes through its worldTransform and is divided
/// by `svgUnitsPerWorldUnit`; with `flipY` the y coordinate is negated.
VectorMesh FillMesh(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, bool flipY);

}  // namespace platform
