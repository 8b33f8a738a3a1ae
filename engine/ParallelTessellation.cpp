#include "engine/ParallelTessellation.h"

#include "platform/core/Core.h"

using namespace platform;

namespace {
// Below this many scenes per worker, starting threads costs more than it saves.
constexpr size_t SCENES_PER_WORKER = 32;
}  // namespace

std::vector<std::vector<VectorGeometry>> TessellateInParallel(const std::vector<VectorNodePtr>& scenes,
                                                              const TessellationOptions& options) {
  std::vector<std::vector<VectorGeometry>> out(scenes.size());
  ParallelFor(scenes.size(), WorkersFor(scenes.size(), SCENES_PER_WORKER), [&](size_t i) {
    if (scenes[i]) out[i] = TessellateScene(*scenes[i], options);
  });
  return out;
}
