#pragma once
// How often the edges of a set of rings cross each other: the cost of triangulating or
// clipping a fill grows with it, so a fill that crosses itself too often is refused first.
#include <cstddef>
#include <vector>

#include "platform/vector/VectorScene.h"

namespace platform {

/// Fills whose edges cross more often than this are not drawn (or compiled).
inline constexpr size_t MAX_FILL_CROSSINGS = 20000;

/// Counts proper crossings between edges of the closed rings, stopping once the count passes
/// `stopAfter`. Edges are swept in x order; the pair tests are capped too, so the count is a
/// lower bound for huge fills of long, overlapping, uncrossed edges (which are cheap to fill).
size_t CountCrossings(const std::vector<std::vector<Vec2>>& rings, size_t stopAfter = MAX_FILL_CROSSINGS);

}  // namespace platform
