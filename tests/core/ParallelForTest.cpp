// Loops on worker threads: every item once, and a loop inside a shared loop stays on its thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/ParallelFor.h"

namespace {

TEST(ParallelFor, NestedLoopsStartNoThreadsOfTheirOwn) {
  constexpr size_t OUTER = 16, INNER = 64;
  std::vector<std::atomic<int>> calls(OUTER * INNER);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<bool> strayed{false};
  platform::ParallelFor(OUTER, 4, [&](size_t i) {
    const std::thread::id outer = std::this_thread::get_id();
    {
      std::lock_guard<std::mutex> lock(mutex);
      threads.insert(outer);
    }
    platform::ParallelFor(INNER, 8, [&](size_t j) {
      if (std::this_thread::get_id() != outer) strayed = true;
      ++calls[i * INNER + j];
    });
  });
  EXPECT_FALSE(strayed) << "an inner loop ran on a thread of its own";
  EXPECT_LE(threads.size(), 4u);
  for (const auto& c : calls) EXPECT_EQ(c, 1);
}

// Whether a loop of two items runs them on two threads at once: each waits for the other.
bool RunsOnTwoThreads() {
  std::atomic<int> inside{0};
  std::atomic<bool> timedOut{false};
  platform::ParallelFor(2, 2, [&](size_t) {
    ++inside;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (inside < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    if (inside < 2) timedOut = true;
  });
  return !timedOut;
}

TEST(ParallelFor, OtherLoopsStillSpread) {
  platform::ParallelFor(8, 4, [](size_t) {});
  EXPECT_TRUE(RunsOnTwoThreads()) << "after a shared loop has ended";
  bool inner = false;
  platform::ParallelFor(1, 4, [&](size_t) { inner = RunsOnTwoThreads(); });
  EXPECT_TRUE(inner) << "inside a loop that runs on its caller alone";
}

}  // namespace
