// Loops on worker threads: every item once, also from several callers at once; a loop inside a
// shared loop stays on its thread; an item that throws reaches the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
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

// The workers are shared by callers on several threads: each loop gets every item once, and
// each gets the helpers it asks for at once, however many loops are running.
TEST(ParallelFor, CallersOnSeveralThreadsShareTheWorkers) {
  constexpr size_t CALLERS = 8, ROUNDS = 20, ITEMS = 500;
  std::vector<std::vector<std::atomic<int>>> calls(CALLERS);
  for (auto& c : calls) c = std::vector<std::atomic<int>>(ITEMS);
  std::atomic<int> spread{0};
  std::vector<std::thread> callers;
  for (size_t c = 0; c < CALLERS; ++c)
    callers.emplace_back([&, c] {
      for (size_t round = 0; round < ROUNDS; ++round) platform::ParallelFor(ITEMS, 4, [&](size_t i) { ++calls[c][i]; });
      if (RunsOnTwoThreads()) ++spread;
    });
  for (std::thread& t : callers) t.join();
  for (const auto& perCaller : calls)
    for (const auto& c : perCaller) EXPECT_EQ(c, static_cast<int>(ROUNDS));
  EXPECT_EQ(spread, static_cast<int>(CALLERS)) << "a loop waited for a helper busy elsewhere";
}

TEST(ParallelFor, AnItemThatThrowsReachesTheCallerAndStopsTheLoop) {
  // Items after the throwing one are slow, so that the loop going on would show.
  std::atomic<size_t> started{0};
  EXPECT_THROW(platform::ParallelFor(10000, 4,
                                     [&](size_t i) {
                                       ++started;
                                       if (i == 100) throw std::runtime_error("item 100");
                                       if (i > 100) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                     }),
               std::runtime_error);
  EXPECT_LT(started, 1000u) << "items were still handed out after the throw";
  EXPECT_TRUE(RunsOnTwoThreads()) << "after a loop that threw";
}

}  // namespace
