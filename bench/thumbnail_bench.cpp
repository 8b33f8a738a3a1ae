// One thumbnail rendered in-process with the graphics context already open, from the
// request to the picture shown (planning and tessellation on worker threads, the stage
// built, the capture read back) and to its RGB PNG written (from a worker thread). Every
// region of the artwork is coloured (the fullest picture). Reports the median of several
// renders and the longest frame during one (a render must not freeze the gallery), against
// the median of resvg-js rendering and encoding the same file at 300 x 300, the two
// interleaved in rounds. A thumbnail drawn again (the game draws one after every colouring
// session) reuses the artwork's reading and tessellation; "new" renders are of a text not
// seen just before, which is read afresh.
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
  double shownMs = 0, totalMs = 0, longestFrameMs = 0;
  int frames = 0;
};

Timing RenderOnce(Engine& engine, ThumbnailRenderer& renderer, HDWallpaper& record) {
  Timing t;
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  record.wallpaper_image.reset();
  renderer.CreateImage(&record, record.svgData, eState::Basic);
  // Frames run as fast as they can while the worker threads plan: their number is part of
  // the measure. Ten seconds at most.
  while (renderer.Busy() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    const auto f0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60.0f);
    t.longestFrameMs = std::max(
        t.longestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
    ++t.frames;
    if (record.wallpaper_image && t.shownMs == 0) t.shownMs = since();
  }
  t.totalMs = since();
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
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--write-synthetic" && i + 1 < argc) {
      WriteSynthetic(argv[i + 1]);
      return 0;
    }
    files.emplace_back(argv[i]);
  }
  const fs::path data = fs::temp_directory_path() / "huefill_thumbnail_bench";
  fs::remove_all(data);
  fs::create_directories(data);
  DataFolder::SetOverride(data);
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

  std::printf("%-24s %9s %10s %7s %14s %9s %11s %8s %10s\n", "file (paired medians)", "shown ms", "written ms",
              "frames", "longest frame", "resvg ms", "ours/resvg", "new ms", "new/resvg");
  double sumOurs = 0, sumResvg = 0, sumNew = 0;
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
    std::vector<double> longest, written, fresh, peers;
    int frames = 0;
    const std::string text = record.svgData;
    auto ours = [&] {
      std::vector<double> runs, news;
      for (int run = 0; run < RUNS; ++run) {
        // A trailing blank changes the text, not the drawing.
        record.svgData = text + (run % 2 ? "\n" : "\n\n");
        news.push_back(RenderOnce(engine, *renderer, record).shownMs);
      }
      fresh.push_back(bench::Median(news));
      record.svgData = text;
      RenderOnce(engine, *renderer, record);  // the drawing is read again once
      for (int run = 0; run < RUNS; ++run) {
        const Timing t = RenderOnce(engine, *renderer, record);
        runs.push_back(t.shownMs);
        written.push_back(t.totalMs);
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
      if (runs.empty()) return -1.0;
      peers.push_back(bench::Median(runs));
      return peers.back();
    };
    const bench::Paired paired = bench::PairedRounds(ROUNDS, ours, resvg);
    const double oursMs = paired.ours, resvgMs = paired.peer, longestFrameMs = bench::Median(longest);
    std::vector<double> newRatios;
    for (size_t r = 0; r < std::min(fresh.size(), peers.size()); ++r) newRatios.push_back(fresh[r] / peers[r]);
    const double newMs = bench::Median(fresh);
    if (resvgMs > 0) {
      sumOurs += oursMs;
      sumResvg += resvgMs;
      sumNew += newMs;
    }
    std::printf("%-24s %9.1f %10.1f %7d %11.1f ms %9.1f %11.2f %8.1f %10.2f\n",
                file.filename().string().substr(0, 24).c_str(), oursMs, bench::Median(written), frames, longestFrameMs,
                resvgMs, paired.ratio, newMs, bench::Median(newRatios));
  }
  if (sumResvg > 0) std::printf("total ours/resvg = %.2f   new/resvg = %.2f\n", sumOurs / sumResvg, sumNew / sumResvg);
  if (!haveResvg) std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf("goal: ours/resvg <= 0.5; frames during a render stay short (tessellation is off the main thread).\n");
  fs::remove_all(data);
  return 0;
}
