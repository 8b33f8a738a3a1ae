#pragma once
// The one source of random numbers of a run.
#include <cstddef>
#include <cstdint>

namespace platform {

/// Every random choice of the game draws from here. The running engine owns the source: it
/// starts from a fixed seed, and the game seeds it once at start (--seed), so that runs with
/// the same seed and the same input repeat exactly. Main thread only.
class Random {
 public:
  static void Seed(uint32_t seed);
  /// A uniformly drawn whole number in [0, count); 0 when count is 0.
  static size_t Index(size_t count);
  /// 32 uniformly drawn bits.
  static uint32_t Next();
};

}  // namespace platform
