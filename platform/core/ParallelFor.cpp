#include "platform/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace platform {

namespace {
// More threads than this buy nothing for the work the game splits up.
constexpr size_t MAX_WORKERS = 8;
// Set on the threads of a loop that runs on several: a loop inside it runs on its own thread,
// so that loops within loops never start more threads than the outer one asked for.
thread_local bool inSharedLoop = false;

// One loop's items, handed out one at a time to its caller and the workers helping it.
struct Loop {
  Loop(size_t items, const std::function<void(size_t)>& call, bool onSeveral)
      : count(items), body(call), shared(onSeveral) {}
  const size_t count;
  const std::function<void(size_t)>& body;
  const bool shared;
  std::atomic<size_t> next{0};
  size_t helping = 0;  // workers inside Run, guarded by the pool's mutex
  std::mutex errorMutex;
  std::exception_ptr error;  // the first item that threw; no item is handed out after it

  void Run() {
    const bool outer = inSharedLoop;
    inSharedLoop = inSharedLoop || shared;
    try {
      for (size_t i = next++; i < count; i = next++) body(i);
    } catch (...) {
      next = count;
      std::lock_guard lock(errorMutex);
      if (!error) error = std::current_exception();
    }
    inSharedLoop = outer;
  }
};

// Worker threads kept between loops: starting threads for every loop cost more than the
// smaller loops themselves. A loop that asks for more helpers than are waiting starts the
// missing ones, so every helper it asks for runs at once, as with threads of its own; past
// IDLE_WORKERS waiting ones, a worker that finishes ends.
class WorkerPool {
 public:
  static WorkerPool& Get() {
    // Never destroyed: its workers wait on it until the process ends, and a loop may still
    // run while static objects are torn down.
    static WorkerPool* pool = new WorkerPool;
    return *pool;
  }

  /// Runs `loop` on its caller and `helpers` workers; returns once no worker is inside it.
  void RunWith(Loop& loop, size_t helpers) {
    {
      std::lock_guard lock(mutex);
      for (size_t h = 0; h < helpers; ++h) queue.push_back(&loop);
      for (; waiting < queue.size(); ++waiting) std::thread([this] { Serve(); }).detach();
    }
    wake.notify_all();
    loop.Run();
    std::unique_lock lock(mutex);
    // Offers no worker took are dropped: the items are all handed out by now.
    std::erase(queue, &loop);
    finished.wait(lock, [&loop] { return loop.helping == 0; });
  }

 private:
  WorkerPool() = default;

  void Serve() {
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return !queue.empty(); });
      Loop* loop = queue.front();
      queue.pop_front();
      --waiting;
      ++loop->helping;
      lock.unlock();
      loop->Run();
      lock.lock();
      --loop->helping;
      finished.notify_all();
      if (waiting >= IDLE_WORKERS) return;
      ++waiting;
    }
  }

  static constexpr size_t IDLE_WORKERS = 16;
  std::mutex mutex;
  std::condition_variable wake, finished;
  std::deque<Loop*> queue;
  size_t waiting = 0;  // workers started or between loops, that will take an offer
};

}  // namespace

size_t WorkersFor(size_t count, size_t itemsPerWorker) {
  const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
  const size_t wanted = (count + std::max<size_t>(itemsPerWorker, 1) - 1) / std::max<size_t>(itemsPerWorker, 1);
  return std::clamp<size_t>(wanted, 1, std::min(MAX_WORKERS, hardware));
}

void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& body) {
  if (inSharedLoop) workers = 1;
  const size_t threads = std::min(workers, count);
  Loop loop(count, body, threads > 1);
  if (threads > 1) WorkerPool::Get().RunWith(loop, threads - 1);
  else loop.Run();
  if (loop.error) std::rethrow_exception(loop.error);
}

}  // namespace platform
