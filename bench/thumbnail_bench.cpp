// One thumbnail rendered in-process with the graphics context already open, from the
// request to the delivered picture: planning and tessellation on worker threads, the stage
// built, the capture, the RGB PNG written. Reports the best of several renders and the
// longest frame during one (a render must not freeze the gallery), against resvg-js
// rendering and encoding the same file at 300 x 300 in the same run.
// Inputs: the SVG files given, else the bench inputs.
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

#include "bench/BenchSupport.h"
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

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const fs::path benchDir = HF_BENCH_DIR;
  const fs::path data = fs::temp_directory_path() / "huefill_thumbnail_bench";
  fs::remove_all(data);
  fs::create_directories(data);
  DataFolder::SetOverride(data);
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty())
    for (const auto& entry : fs::directory_iterator(benchDir / "inputs"))
      if (entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());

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

  std::printf("%-28s %10s %8s %15s %10s %11s\n", "file", "render ms", "frames", "longest frame", "resvg ms",
              "ours/resvg");
  double sumOurs = 0, sumResvg = 0;
  for (const fs::path& file : files) {
    HDWallpaper record;
    record.id = file.stem().string();
    record.svgData = platform::ReadFile(file).value_or("");
    // Every region coloured: the fullest picture.
    PlayerArtworkData all;
    for (int id = 0; id < 100000; ++id) all.coloredShapes.push_back(id);
    SVG::Utils::SerializeAndSave(all, record.id + ".kov");
    RenderOnce(engine, *renderer, record);  // shaders and buffers made once
    Timing best;
    for (int run = 0; run < 5; ++run) {
      const Timing t = RenderOnce(engine, *renderer, record);
      if (run == 0 || t.totalMs < best.totalMs) best = t;
    }
    const double resvgMs = bench::ResvgMs(benchDir, "thumbnail", 5, file);
    if (resvgMs > 0) {
      sumOurs += best.totalMs;
      sumResvg += resvgMs;
    }
    std::printf("%-28s %10.1f %8d %12.1f ms %10.1f %11.2f\n", file.filename().string().substr(0, 28).c_str(),
                best.totalMs, best.frames, best.longestFrameMs, resvgMs, resvgMs > 0 ? best.totalMs / resvgMs : 0.0);
  }
  if (sumResvg > 0) std::printf("total ours/resvg = %.2f\n", sumOurs / sumResvg);
  if (!bench::HaveResvg(benchDir))
    std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf("goal: ours/resvg <= 0.7; frames during a render stay short (tessellation is off the main thread).\n");
  fs::remove_all(data);
  return 0;
}
