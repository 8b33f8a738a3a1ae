#include "platform/vector/Tessellation.h"

namespace platform {

std::vector<VectorGeometry> TessellateScene(const VectorNode&, const TessellationOptions&) { return {}; }

std::vector<Vec2> FlattenContour(const BezierContour&, const TessellationOptions&, float) { return {}; }

}  // namespace platform
