#pragma once
// Internal: polygon triangulation with the GLU tessellator.
#include <cstdint>
#include <vector>

#include "platform/vector/VectorScene.h"

namespace platform {

/// Triangulates the region the polygons enclose under `rule` (holes and self-intersections
/// included). Appends to `vertices` and `indices`; returns false (appending nothing) when
/// the tessellator reports an error. A lone convex ring (most ellipses, rectangles and
/// rounded shapes) is fanned directly, which gives the same cover without the sweep;
/// `allowFan` false sends everything through GLU (benchmarks).
bool TriangulatePolygons(const std::vector<std::vector<Vec2>>& polygons, FillRule rule,
                         std::vector<Vec2>& vertices, std::vector<uint32_t>& indices, bool allowFan = true);

}  // namespace platform
