// Taps and label placement against region count: ours beside the work they replaced,
// timed in paired, interleaved rounds; each benchmark prints both medians and the ratio.
//   tap_us      one Physics::Raycast through the collider grid
//   walk_us     the same ray after a walk over every collider checking it for changes,
//               which every ray paid before the grid followed changes by itself
//   nudges_ms   LabelNudges through its grid; pairwise_ms the pairwise search it replaced
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/LabelNudges.h"
#include "platform/core/Core.h"
#include "platform/physics/Physics.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Fn>
double TimeUs(Fn&& fn) {
  const auto t0 = Clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void Report(benchmark::State& state, const char* ours, const char* reference, double a, double b) {
  state.counters[ours] = a;
  state.counters[reference] = b;
  state.counters["ratio"] = a / b;
}

// The side of a 512-unit artwork in world units, and half of it.
constexpr float SIDE = 512 / SVG_UNITS_PER_WORLD_UNIT, HALF_SIDE = SIDE / 2;

// A 5.12 x 5.12 artwork of jittered quadrilateral regions, as in the colouring scene.
std::vector<MeshCollider*> Regions(int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(double(count))));
  const float w = SIDE / side;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> jitter(-0.2f * w, 0.2f * w);
  GameObject* root = GameObject::Create("colors");
  std::vector<MeshCollider*> out;
  for (int i = 0; i < count; ++i) {
    const float x = -HALF_SIDE + float(i % side) * w, y = -HALF_SIDE + float(i / side) * w;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{x + jitter(rng), y + jitter(rng), 0},
                       {x + w + jitter(rng), y + jitter(rng), 0},
                       {x + w + jitter(rng), y + w + jitter(rng), 0},
                       {x + jitter(rng), y + w + jitter(rng), 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* c = GameObject::Create("shape", root)->AddComponent<MeshCollider>();
    c->SetSharedMesh(mesh);
    out.push_back(c);
  }
  return out;
}

void BM_TapAgainstRegionCount(benchmark::State& state) {
  Engine engine;
  const std::vector<MeshCollider*> colliders = Regions(static_cast<int>(state.range(0)));
  std::vector<uint64_t> versions(colliders.size(), 0);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-HALF_SIDE, HALF_SIDE);
  constexpr int RAYS = 50;
  auto rays = [&](bool walk) {
    int hits = 0;
    for (int i = 0; i < RAYS; ++i) {
      if (walk)
        for (size_t k = 0; k < colliders.size(); ++k) {
          const MeshCollider* c = colliders[k];
          if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
          benchmark::DoNotOptimize(c->InstanceId());
          benchmark::DoNotOptimize(c->Refresh(versions[k]));
        }
      RaycastHit hit;
      hits += Physics::Raycast({pos(rng), pos(rng), -10}, {0, 0, 1}, hit) ? 1 : 0;
    }
    return hits;
  };
  rays(true);
  std::vector<double> ours, reference;
  for (auto _ : state) {
    ours.push_back(TimeUs([&] { benchmark::DoNotOptimize(rays(false)); }) / RAYS);
    reference.push_back(TimeUs([&] { benchmark::DoNotOptimize(rays(true)); }) / RAYS);
  }
  Report(state, "tap_us", "walk_us", Median(ours), Median(reference));
}

void BM_LabelNudgesAgainstRegionCount(benchmark::State& state) {
  // Label boxes of regions that share the artwork's area, a few of them close together.
  const int count = static_cast<int>(state.range(0));
  const float width = 512.0f / std::sqrt(float(count));
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> pos(-HALF_SIDE, HALF_SIDE), size(0.2f * width, width), near(-0.01f, 0.01f);
  std::vector<SVGNumber> numbers(static_cast<size_t>(count));
  for (size_t i = 0; i < numbers.size(); ++i) {
    numbers[i].size = {size(rng), size(rng)};
    numbers[i].coords = i % 10 == 9 ? numbers[i - 1].coords + Vec2(near(rng), near(rng)) : Vec2(pos(rng), pos(rng));
  }
  std::vector<double> ours, reference;
  for (auto _ : state) {
    ours.push_back(TimeUs([&] { benchmark::DoNotOptimize(LabelNudges(numbers)); }) / 1000);
    reference.push_back(TimeUs([&] { benchmark::DoNotOptimize(LabelNudgesPairwise(numbers)); }) / 1000);
  }
  if (LabelNudges(numbers) != LabelNudgesPairwise(numbers)) state.SkipWithError("the grid placed labels differently");
  Report(state, "nudges_ms", "pairwise_ms", Median(ours), Median(reference));
}

}  // namespace

BENCHMARK(BM_TapAgainstRegionCount)->Arg(250)->Arg(2000)->Arg(8000)->Iterations(41)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelNudgesAgainstRegionCount)
    ->Arg(250)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
