#pragma once
// A counter of hierarchy changes, for caches of anything that follows the scene walk order.
#include <cstdint>

namespace platform {

/// Bumped whenever objects change their place in the hierarchy (a new parent, a new sibling
/// index, a move to the persistent scene); draw-order caches compare it.
uint64_t HierarchyVersion();

}  // namespace platform
