// One thumbnail rendered in-process with the graphics context already open, from the
// request to the picture shown (planning and tessellation on worker threads, the stage
// built, the capture read back) and to its RGB PNG written (from a worker thread). Every
// region of the artwork is coloured (the fullest picture). Reports the median of several
// renders and the longest frame during one (a render must not freeze the gallery), against
// the median of resvg-js rendering and encoding the same file at 300 x 300, the two
// interleaved in rounds. Like is compared with like: our picture shown against resvg-js's
// picture rendered (before its PNG encoding), and our PNG written against resvg-js's PNG
// encoded (in memory: ours also writes the file). A thumbnail drawn again (the game draws one after every colouring
// session) reuses the artwork's reading and tessellation; "new" renders are of a text not
// seen just before, which is read afresh.
// Two figures for a new render: the latency (request to picture shown, frames included)
// and the work (CPU time from the request to the file written), split into the game's own
// threads (main, planning and tessellation workers, PNG writer) and the GL driver's
// rasterizer threads (llvmpipe here; a GPU on a device). resvg-js renders on the calling
// thread, so its time is both latency and work.
// Runs as the game's real-time loop does: results are taken in the first frame they are
// ready; frames are paced a millisecond apart, so that waiting frames cost no CPU.
// `--lockstep` runs as fixed-frame runs (tests, scripts) do instead.
// Inputs: the SVG files given, else the bench inputs; always synthetic artworks of 250 to
// 8,000 regions. `--write-synthetic DIR` only writes those into DIR (for whole-process benches).
// `--profile N` renders each file N times as new, ours only, and prints the median latency
// (for a profiler; no peer, no table).
// Run: cmake --preset bench && cmake --build build/bench --target bench_thumbnail &&
//      build/bench/bench/bench_thumbnail [--lockstep] [--profile N] [artwork.svg...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "artwork/ArtworkReader.h"
#include "bench/BenchSupport.h"
#include "bench/GameLayoutArtwork.h"
#include "bench/HeadlessGraphics.h"
#include "core/Utils.h"
#include "library/ThumbnailLoader.h"
#include "library/ThumbnailRenderer.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Timing {
  double shownMs = 0, totalMs = 0, longestFrameMs = 0, workMs = 0, rasterMs = 0;
  int frames = 0;
};

// CPU time of every thread of the process so far.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time so far of the software rasterizer's threads (named llvmpipe-N), from the
// scheduler's per-thread nanoseconds; 0 where the system does not keep them.
double RasterizerCpuMs() {
  double ms = 0;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::ifstream(task.path() / "comm") >> name;
    if (name.rfind("llvmpipe", 0) != 0) continue;
    double ns = 0;
    if (std::ifstream(task.path() / "schedstat") >> ns) ms += ns / 1e6;
  }
  return ms;
}

Timing RenderOnce(Engine& engine, ThumbnailRenderer& renderer, HDWallpaper& record) {
  Timing t;
  const bool paced = !BackgroundWork::Lockstep();
  const double cpuStart = ProcessCpuMs(), rasterStart = RasterizerCpuMs();
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  record.wallpaper_image.reset();
  renderer.CreateImage(&record, record.svgData, eState::Basic);
  // Frames run while the worker threads plan: their number is part of the measure. Ten
  // seconds at most.
  while (renderer.Busy() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    const auto f0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60.0f);
    t.longestFrameMs = std::max(
        t.longestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
    ++t.frames;
    if (record.wallpaper_image && t.shownMs == 0) t.shownMs = since();
    if (paced && renderer.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.totalMs = since();
  t.rasterMs = RasterizerCpuMs() - rasterStart;
  t.workMs = ProcessCpuMs() - cpuStart - t.rasterMs;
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
  bool lockstep = false;
  int profileRuns = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--profile" && i + 1 < argc) {
      profileRuns = std::atoi(argv[++i]);
      continue;
    }
    if (std::string(argv[i]) == "--write-synthetic" && i + 1 < argc) {
      WriteSynthetic(argv[i + 1]);
      return 0;
    }
    if (std::string(argv[i]) == "--lockstep") lockstep = true;
    else files.emplace_back(argv[i]);
  }
  BackgroundWork::SetLockstep(lockstep);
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

  std::printf("%s loop\n", lockstep ? "lockstep (fixed-frame)" : "real-time (the game's)");
  std::printf("%-24s %9s %10s %7s %14s %9s %11s %8s %10s %9s %10s %10s %9s %8s %10s %7s\n", "file (paired medians)",
              "shown ms", "written ms", "frames", "longest frame", "resvg ms", "ours/resvg", "new ms", "new/resvg",
              "new work", "work/resvg", "raster ms", "resvg pic", "new/pic", "new wr ms", "wr/resvg");
  double sumOurs = 0, sumResvg = 0, sumNew = 0, sumWork = 0, sumNewWritten = 0, sumPicture = 0;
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
    if (profileRuns > 0) {
      // Only new renders of ours, for a profiler: no peer, no table.
      const std::string text = record.svgData;
      std::vector<double> shown;
      for (int run = 0; run < profileRuns; ++run) {
        record.svgData = text + std::string(static_cast<size_t>(run % 2 + 1), '\n');
        shown.push_back(RenderOnce(engine, *renderer, record).shownMs);
      }
      std::printf("%-24s new ms %8.2f\n", file.filename().string().substr(0, 24).c_str(), bench::Median(shown));
      continue;
    }
    // Rounds of ours and resvg's in turn (each side the median of a few runs), so that a
    // change of machine load hits both.
    constexpr int ROUNDS = 5, RUNS = 3;
    std::vector<double> longest, written, fresh, freshWritten, freshWork, freshRaster, peers, peerPictures;
    int frames = 0;
    const std::string text = record.svgData;
    auto ours = [&] {
      std::vector<double> runs, news, newWritten, works, rasters;
      for (int run = 0; run < RUNS; ++run) {
        // A trailing blank changes the text, not the drawing.
        record.svgData = text + (run % 2 ? "\n" : "\n\n");
        const Timing t = RenderOnce(engine, *renderer, record);
        news.push_back(t.shownMs);
        newWritten.push_back(t.totalMs);
        works.push_back(t.workMs);
        rasters.push_back(t.rasterMs);
      }
      fresh.push_back(bench::Median(news));
      freshWritten.push_back(bench::Median(newWritten));
      freshWork.push_back(bench::Median(works));
      freshRaster.push_back(bench::Median(rasters));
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
      std::vector<double> runs, pictures;
      std::istringstream lines(out);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string label;
        words >> label;
        std::vector<double>& into = label == "resvg_thumbnail_each_ms" ? runs : pictures;
        if (label == "resvg_thumbnail_each_ms" || label == "resvg_thumbnail_picture_each_ms")
          for (double ms; words >> ms;) into.push_back(ms);
      }
      if (runs.empty() || pictures.empty()) return -1.0;
      peers.push_back(bench::Median(runs));
      peerPictures.push_back(bench::Median(pictures));
      return peers.back();
    };
    const bench::Paired paired = bench::PairedRounds(ROUNDS, ours, resvg);
    const double oursMs = paired.ours, resvgMs = paired.peer, longestFrameMs = bench::Median(longest);
    std::vector<double> newRatios, workRatios, pictureRatios, writtenRatios;
    for (size_t r = 0; r < std::min(fresh.size(), peers.size()); ++r) {
      newRatios.push_back(fresh[r] / peers[r]);
      workRatios.push_back(freshWork[r] / peers[r]);
      pictureRatios.push_back(fresh[r] / peerPictures[r]);
      writtenRatios.push_back(freshWritten[r] / peers[r]);
    }
    const double newMs = bench::Median(fresh), workMs = bench::Median(freshWork);
    const double newWrittenMs = bench::Median(freshWritten), pictureMs = bench::Median(peerPictures);
    if (resvgMs > 0) {
      sumOurs += oursMs;
      sumResvg += resvgMs;
      sumNew += newMs;
      sumWork += workMs;
      sumNewWritten += newWrittenMs;
      sumPicture += pictureMs;
    }
    std::printf(
        "%-24s %9.1f %10.1f %7d %11.1f ms %9.1f %11.2f %8.1f %10.2f %9.1f %10.2f %10.1f %9.1f %8.2f %10.1f %7.2f\n",
        file.filename().string().substr(0, 24).c_str(), oursMs, bench::Median(written), frames, longestFrameMs, resvgMs,
        paired.ratio, newMs, bench::Median(newRatios), workMs, bench::Median(workRatios), bench::Median(freshRaster),
        pictureMs, bench::Median(pictureRatios), newWrittenMs, bench::Median(writtenRatios));
  }
  if (sumResvg > 0)
    std::printf(
        "total ours/resvg = %.2f   new/resvg = %.2f   new work/resvg = %.2f   new/pic = %.2f   wr/resvg = %.2f\n",
        sumOurs / sumResvg, sumNew / sumResvg, sumWork / sumResvg, sumNew / sumPicture, sumNewWritten / sumResvg);
  if (!haveResvg) std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf(
      "goal: ours/resvg <= 0.5, for a drawn-before and a new artwork. For a new one the goal compares the latency\n"
      "      from the request to the picture shown with resvg-js's in-process render of the same file: new/resvg\n"
      "      against resvg-js's render and PNG encoding (the figure of earlier runs), new/pic against its render\n"
      "      alone (like for like), wr/resvg our PNG written (a file) against its PNG encoded (in memory). new work/\n"
      "      resvg is the CPU of the game's own threads, raster ms the GL rasterizer's on top; frames during a\n"
      "      render stay short (tessellation is off the main thread).\n");
  fs::remove_all(data);
  return 0;
}
