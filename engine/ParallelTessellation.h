#pragma once
// Tessellating many one-shape scenes at once on worker threads.
#include <vector>

#include "platform/vector/Vector.h"

/// The tessellation of each scene, in input order, computed on worker threads; the calling
/// thread waits for all of them, so callers see the result as if tessellated in turn. The
/// scenes must not change while this runs.
std::vector<std::vector<platform::VectorGeometry>> TessellateInParallel(
    const std::vector<platform::VectorNodePtr>& scenes, const platform::TessellationOptions& options);
