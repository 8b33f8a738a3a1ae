/*
 * Queues work under a mutex. Drain swaps the queue out and runs the batch unlocked, so work may
 * call Post itself; what it posts waits for the next Drain.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(queueMutex);
  queue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex);
    batch.swap(queue);
  }
  for (auto& work : batch) work();
}

size_t MainThread::Pending() {
  std::lock_guard lock(queueMutex);
  return queue.size();
}

}  // namespace platform
