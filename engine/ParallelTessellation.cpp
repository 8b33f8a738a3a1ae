#include "engine/ParallelTessellation.h"

#include <algorithm>
#include <atomic>
#include <thread>

using namespace platform;

namespace {
// Below this many scenes per worker, starting threads costs more than it saves.
constexpr size_t SCENES_PER_WORKER = 32;
constexpr unsigned MAX_WORKERS = 8;
}  // namespace

std::vector<std::vector<VectorGeometry>> TessellateInParallel(const std::vector<VectorNodePtr>& scenes,
                                                              const TessellationOptions& options) {
  std::vector<std::vector<VectorGeometry>> out(scenes.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < scenes.size(); i = next++)
      if (scenes[i]) out[i] = TessellateScene(*scenes[i], options);
  };
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min<size_t>({MAX_WORKERS, hardware, scenes.size() / SCENES_PER_WORKER + 1});
  std::vector<std::thread> threads;
  for (size_t w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return out;
}
