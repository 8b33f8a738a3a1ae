// Opening an artwork in the colouring scene, from SVG text to interactive: every frame of
// the four-step import (line art, regions with meshes and colliders, saved progress,
// palette, number labels laid out), rendered headless. Reports the total, the longest
// single frame and the peak memory, and in the same run resvg-js rendering the same file
// once at 1024 x 1024. Inputs: a synthetic 2,000-region artwork laid out as the game's
// artworks are (a label marker after every region, line art in the second group) and any
// SVG files given on the command line.
// Run: cmake --preset bench && cmake --build build/bench --target bench_coloring &&
//      build/bench/bench/bench_coloring [artwork.svg...]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ColoringSceneOpen.h"
#include "bench/GameLayoutArtwork.h"
#include "engine/SVGManager.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/DataFolder.h"
#include "platform/io/IO.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Result {
  double totalMs = 0, longestMs = 0;
  int frames = 0;
  size_t regions = 0, labels = 0;
  std::vector<double> frameMs;
};

Result OpenOnce(const std::string& id, const std::string& svg, const fs::path& dataDir) {
  Result result;
  bench::ColoringSceneOpen::UseFreshDataFolder(dataDir);
  Engine engine;
  GfxDeviceOptions options;
  options.headless = true;
  options.width = 540;
  options.height = 960;
  auto device = GfxDevice::Create(options);
  if (device) Graphics::Attach(engine);
  bench::ColoringSceneOpen scene;
  scene.Load(id, svg);
  while (!scene.watch->done && result.frames < 200) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 30.0f);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    result.totalMs += ms;
    result.longestMs = std::max(result.longestMs, ms);
    result.frameMs.push_back(ms);
    ++result.frames;
  }
  if (SVGManager* manager = SVGManager::StoredInstance()) {
    result.regions = manager->shapes.size();
    result.labels = manager->numbers.size();
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const fs::path benchDir = HF_BENCH_DIR;
  const fs::path work = fs::temp_directory_path() / "huefill_coloring_bench";
  fs::create_directories(work);
  std::vector<fs::path> files{work / "game_layout_2000.svg"};
  std::ofstream(files[0]) << bench::GameLayoutArtwork(2000);
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  const bool haveResvg = fs::exists(benchDir / "node_modules/@resvg/resvg-js");

  std::printf("%-28s %8s %7s %7s %10s %11s %10s %12s %9s\n", "file", "regions", "labels", "frames", "total ms",
              "longest ms", "resvg ms", "total/resvg", "peak MiB");
  for (const fs::path& file : files) {
    const std::string svg = platform::ReadFile(file).value_or("");
    Result best;
    for (int run = 0; run < 3; ++run) {
      Result r = OpenOnce(file.stem().string(), svg, work / "data");
      if (run == 0 || r.totalMs < best.totalMs) best = r;
    }
    double resvgMs = -1;
    if (haveResvg) {
      const std::string out = bench::Run("cd '" + benchDir.string() + "' && node resvg_time.mjs render 5 '" +
                                         fs::absolute(file).string() + "'");
      const size_t at = out.find("resvg_render_ms ");
      if (at != std::string::npos) resvgMs = std::atof(out.c_str() + at + 16);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-28s %8zu %7zu %7d %10.1f %11.1f %10.1f %12.2f %9.1f\n",
                file.filename().string().substr(0, 28).c_str(), best.regions, best.labels, best.frames, best.totalMs,
                best.longestMs, resvgMs, resvgMs > 0 ? best.totalMs / resvgMs : 0.0, usage.ru_maxrss / 1024.0);
    std::printf("  frames ms:");
    for (double ms : best.frameMs) std::printf(" %.1f", ms);
    std::printf("\n");
  }
  if (!haveResvg) std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf("goals: total/resvg <= 3x, longest frame <= 100 ms. Peak memory is the process's so far.\n");
  return 0;
}
