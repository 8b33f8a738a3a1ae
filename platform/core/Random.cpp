#include "platform/core/Random.h"

#include <random>

#include "platform/core/Engine.h"

namespace platform {
namespace {
// One source per engine, so that every run (and every test) starts from the same seed.
struct RandomState {
  std::mt19937 source;
};
std::mt19937& Source() { return EngineState<RandomState>().source; }
}  // namespace

void Random::Seed(uint32_t seed) { Source().seed(seed); }

size_t Random::Index(size_t count) {
  if (count == 0) return 0;
  return std::uniform_int_distribution<size_t>(0, count - 1)(Source());
}

uint32_t Random::Next() { return static_cast<uint32_t>(Source()()); }

}  // namespace platform
