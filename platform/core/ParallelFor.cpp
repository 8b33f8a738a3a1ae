#include "platform/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace platform {

namespace {
// More threads than this buy nothing for the work the game splits up.
constexpr size_t MAX_WORKERS = 8;
// Set on the threads of a loop that runs on several: a loop inside it runs on its own thread,
// so that loops within loops never start more threads than the outer one asked for.
thread_local bool inSharedLoop = false;
}  // namespace

size_t WorkersFor(size_t count, size_t itemsPerWorker) {
  const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
  const size_t wanted = (count + std::max<size_t>(itemsPerWorker, 1) - 1) / std::max<size_t>(itemsPerWorker, 1);
  return std::clamp<size_t>(wanted, 1, std::min(MAX_WORKERS, hardware));
}

void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& body) {
  if (inSharedLoop) workers = 1;
  const bool shared = std::min(workers, count) > 1;
  std::atomic<size_t> next{0};
  auto work = [&] {
    const bool outer = inSharedLoop;
    inSharedLoop = inSharedLoop || shared;
    for (size_t i = next++; i < count; i = next++) body(i);
    inSharedLoop = outer;
  };
  std::vector<std::thread> threads;
  for (size_t w = 1; w < std::min(workers, count); ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

}  // namespace platform
