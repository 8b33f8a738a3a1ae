// One thumbnail rendered in-process with the graphics context already open, from the
// request to the delivered picture: planning and tessellation on worker threads, the stage
// built, the capture, the RGB PNG written. Every region of the artwork is coloured (the
// fullest picture). Reports the median of several renders and the longest frame during one
// (a render must not freeze the gallery), against the median of resvg-js rendering and
// encoding the same file at 300 x 300, the two interleaved in rounds.
// Inputs: the SVG files given, else the bench inputs; always synthetic artworks of 250 to
// 8,000 regions. `--write-synthetic DIR` only writes those into DIR (for whole-process benches).
// Run: cmake --preset bench && cmake --build build/bench --target bench_thumbnail &&
//      build/bench/bench/bench_thumbnail [artwork.svg...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "artwork/ArtworkReader.h"
#include "bench/BenchSupport.h"
#include "bench/GameLayoutArtwork.h"
#include "bench/HeadlessGraphics.h"
#include "core/Utils.h"
#include "library/ThumbnailLoader.h"
#include "library/ThumbnailRenderer.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Timing {
  double totalMs = 0, longestFrameMs = 0;
  int frames = 0;
};

Timing RenderOnce(Engine& engine, ThumbnailRenderer& renderer, HDWallpaper& record) {
  Timing t;
  const auto start = std::chrono::steady_clock::now();
  renderer.CreateImage(&record, record.svgData, eState::Basic);
  // Frames run as fast as they can while the worker threads plan: their number is part of
  // the measure. Ten seconds at most.
  while (renderer.Busy() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    const auto f0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60.0f);
    t.longestFrameMs = std::max(
        t.longestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
    ++t.frames;
  }
  t.totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return t;
}

constexpr int SYNTHETIC_SIZES[] = {250, 1000, 2000, 4000, 8000};

std::vector<fs::path> WriteSynthetic(const fs::path& folder) {
  std::vector<fs::path> files;
  fs::create_directories(folder);
  for (int n : SYNTHETIC_SIZES) {
    files.push_back(folder / ("synthetic_" + std::to_string(n) + ".svg"));
    std::ofstream(files.back()) << bench::GameLayoutArtwork(n);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const fs::path benchDir = HF_BENCH_DIR;
  const fs::path data = fs::temp_directory_path() / "huefill_thumbnail_bench";
  fs::remove_all(data);
  fs::create_directories(data);
  DataFolder::SetOverride(data);
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--write-synthetic" && i + 1 < argc) {
      WriteSynthetic(argv[i + 1]);
      return 0;
    }
    files.emplace_back(argv[i]);
  }
  if (files.empty())
    for (const auto& entry : fs::directory_iterator(benchDir / "inputs"))
      if (entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& synthetic : WriteSynthetic(data / "synthetic")) files.push_back(synthetic);
  const bool haveResvg = bench::HaveResvg(benchDir);

  Engine engine;
  auto device = bench::HeadlessGraphics(engine, 540, 960);
  if (!device) {
    std::printf("no OpenGL ES 3 context\n");
    return 1;
  }
  GameObject* gallery = GameObject::Create("gallery");
  auto* loader = gallery->AddComponent<ThumbnailLoader>();
  auto* renderer = gallery->AddComponent<ThumbnailRenderer>();
  renderer->loader = loader;

  std::printf("%-28s %10s %8s %15s %10s %11s\n", "file (paired medians)", "render ms", "frames", "longest frame",
              "resvg ms", "ours/resvg");
  double sumOurs = 0, sumResvg = 0;
  for (const fs::path& file : files) {
    HDWallpaper record;
    record.id = file.stem().string();
    record.svgData = platform::ReadFile(file).value_or("");
    // Every region coloured: the fullest picture.
    PlayerArtworkData all;
    for (const artwork::ReadRegion& region : artwork::ReadCompiledArtwork(record.svgData, record.id).regions)
      all.coloredShapes.push_back(region.id);
    SVG::Utils::SerializeAndSave(all, record.id + ".kov");
    RenderOnce(engine, *renderer, record);  // shaders and buffers made once
    // Rounds of ours and resvg's in turn (each side the median of a few runs), so that a
    // change of machine load hits both.
    constexpr int ROUNDS = 5, RUNS = 3;
    std::vector<double> longest;
    int frames = 0;
    auto ours = [&] {
      std::vector<double> runs;
      for (int run = 0; run < RUNS; ++run) {
        const Timing t = RenderOnce(engine, *renderer, record);
        runs.push_back(t.totalMs);
        longest.push_back(t.longestFrameMs);
        frames = t.frames;
      }
      return bench::Median(runs);
    };
    auto resvg = [&] {
      if (!haveResvg) return -1.0;
      const std::string out = bench::Run("cd '" + benchDir.string() + "' && node resvg_time.mjs thumbnail " +
                                         std::to_string(RUNS) + " '" + fs::absolute(file).string() + "'");
      std::vector<double> runs;
      std::istringstream lines(out);
      for (std::string word; lines >> word;)
        if (word == "resvg_thumbnail_each_ms")
          for (double ms; lines >> ms;) runs.push_back(ms);
      return runs.empty() ? -1.0 : bench::Median(runs);
    };
    const bench::Paired paired = bench::PairedRounds(ROUNDS, ours, resvg);
    const double oursMs = paired.ours, resvgMs = paired.peer, longestFrameMs = bench::Median(longest);
    if (resvgMs > 0) {
      sumOurs += oursMs;
      sumResvg += resvgMs;
    }
    std::printf("%-28s %10.1f %8d %12.1f ms %10.1f %11.2f\n", file.filename().string().substr(0, 28).c_str(), oursMs,
                frames, longestFrameMs, resvgMs, paired.ratio);
  }
  if (sumResvg > 0) std::printf("total ours/resvg = %.2f\n", sumOurs / sumResvg);
  if (!haveResvg) std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf("goal: ours/resvg <= 0.5; frames during a render stay short (tessellation is off the main thread).\n");
  fs::remove_all(data);
  return 0;
}
