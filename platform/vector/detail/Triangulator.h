#pragma once
// Internal: polygon triangulation with the GLU tessellator.
#include <cstdint>
#include <vector>

#include "platform/vector/VectorScene.h"

namespace platform {

/// Triangulates the region the polygons enclose under `rule` (holes and self-intersections
/// included). Appends to `vertices` and `indices`; returns false (appending nothing) when
/// the tessellator reports an error. A lone ring that needs no general sweep is done
/// directly, with the same cover: a convex one (most ellipses, rectangles and rounded shapes)
/// as a fan, a simple one monotone in x or y (most blobs and cells) by a linear-time sweep;
/// `allowShortcuts` false sends everything through GLU (benchmarks, tests).
bool TriangulatePolygons(const std::vector<std::vector<Vec2>>& polygons, FillRule rule, std::vector<Vec2>& vertices,
                         std::vector<uint32_t>& indices, bool allowShortcuts = true);

}  // namespace platform
