// Opening an artwork in the colouring scene, from SVG text to interactive: every frame of
// the four-step import (line art, regions with meshes and colliders, saved progress,
// palette, number labels laid out), rendered headless. Reports the total, the longest
// single frame and the peak memory, and in the same run resvg-js rendering the same file
// once at 1024 x 1024. Inputs: a synthetic 2,000-region artwork laid out as the game's
// artworks are (a label marker after every region, line art in the second group) and any
// SVG files given on the command line. Each file is also opened as the game opens a drawing
// given as a file (`--artwork FILE`): checked, or compiled, before the import the first time,
// read back from the data folder's cache after that; timed in rounds paired with the same
// import by id, the import alone and from the game's start (the file checked while the
// screen starts). A number among the arguments adds a synthetic artwork of that many regions.
// Run: cmake --preset bench && cmake --build build/bench --target bench_coloring &&
//      build/bench/bench/bench_coloring [--check-first] [artwork.svg | regions...]
// --check-first: from launch, the file is checked before the screen starts rather than beside it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/OpenArtwork.h"
#include "bench/BenchSupport.h"
#include "bench/ColoringSceneOpen.h"
#include "bench/GameLayoutArtwork.h"
#include "bench/HeadlessGraphics.h"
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

// What `--artwork FILE` does before the import; milliseconds, and the record it gives.
double ResolveFile(const fs::path& file, HDWallpaper& record) {
  const auto t0 = std::chrono::steady_clock::now();
  const auto start = app::ResolveStartArtwork(file.string(), false);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (start && start->fromFile) record = *start->fromFile;
  return ms;
}

// Runs the engine's frames back to back from `start` until the import is done.
void RunImport(Engine& engine, bench::ColoringSceneOpen& scene, std::chrono::steady_clock::time_point start,
               Result& result) {
  while (!scene.watch->done && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 30.0f);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    result.totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.longestMs = std::max(result.longestMs, ms);
    result.frameMs.push_back(ms);
    ++result.frames;
  }
}

// The import in a data folder as it stands (a fresh one is made by the caller). The artwork
// is read on a worker while the frames go on, so the total is the time from the request to
// the last import frame, as the player waits it; frames run back to back.
Result OpenOnce(const std::string& id, const std::string& svg) {
  Result result;
  Engine engine;
  auto device = bench::HeadlessGraphics(engine, 540, 960);
  bench::ColoringSceneOpen scene;
  const auto start = std::chrono::steady_clock::now();
  scene.Load(id, svg);
  RunImport(engine, scene, start, result);
  if (SVGManager* manager = SVGManager::StoredInstance()) {
    result.regions = manager->shapes.size();
    result.labels = manager->numbers.size();
  }
  return result;
}

// The wait from the game's start to the imported artwork, as `huefill --artwork` goes: the
// screen and its driver start (a headless one here) while a file, when given, is checked and
// compiled beside them; then the import. Milliseconds; 0 when the file does not open.
// With `checkFirst` the file is checked before the screen starts (for before/after runs).
bool checkFirst = false;

double FromLaunch(const fs::path* file, const std::string& id, const std::string& svg) {
  const auto start = std::chrono::steady_clock::now();
  std::future<HDWallpaper> resolving;
  if (file)
    resolving = std::async(checkFirst ? std::launch::deferred : std::launch::async, [file] {
      HDWallpaper record;
      ResolveFile(*file, record);
      return record;
    });
  if (file && checkFirst) resolving.wait();
  Engine engine;
  auto device = bench::HeadlessGraphics(engine, 540, 960);
  HDWallpaper record;
  if (file) record = resolving.get();
  else record.id = id, record.svgData = svg;
  if (record.svgData.empty()) return 0;
  bench::ColoringSceneOpen scene;
  scene.Load(record.id, record.svgData);
  Result result;
  RunImport(engine, scene, start, result);
  return result.totalMs;
}

constexpr int FILE_ROUNDS = 9;

struct FileRow {
  std::string name;
  bool opens = true, compiled = false;
  bench::Paired first, cached;          // ours: opened as a file; peer: the same import by id
  bench::Paired launch;                 // the first open as a file and by id, from the game's start
  double checkMs = 0, cacheReadMs = 0;  // the step before the import: checked (and compiled), or read back
};

// Opening `file` as the game does, in rounds paired with the import by id (in a data folder of
// its own): the first open into an empty data folder, and later ones that find the compiled
// drawing cached there, as a player's second session does.
FileRow OpenAsFile(const fs::path& file, const std::string& svg, const fs::path& work) {
  FileRow row;
  row.name = file.filename().string();
  std::vector<double> checks, reads;
  // By id the artwork is what the file plays as: a drawing the game compiles is compared with
  // its compiled text in the library, not with the drawing.
  std::string played = svg;
  auto byId = [&] {
    bench::ColoringSceneOpen::UseFreshDataFolder(work / "data-by-id");
    return OpenOnce(file.stem().string(), played).totalMs;
  };
  auto asFile = [&](bool fresh) {
    if (fresh) bench::ColoringSceneOpen::UseFreshDataFolder(work / "data-file");
    else DataFolder::SetOverride(work / "data-file");
    HDWallpaper record;
    const double resolveMs = ResolveFile(file, record);
    if (record.svgData.empty()) {
      row.opens = false;
      return 0.0;
    }
    (fresh ? checks : reads).push_back(resolveMs);
    row.compiled = record.svgData != svg;
    played = record.svgData;
    return resolveMs + OpenOnce(record.id, record.svgData).totalMs;
  };
  row.first = bench::PairedRounds(
      FILE_ROUNDS, [&] { return asFile(true); }, byId);
  if (!row.opens) return row;
  row.cached = bench::PairedRounds(
      FILE_ROUNDS, [&] { return asFile(false); }, byId);
  row.checkMs = bench::Median(checks), row.cacheReadMs = bench::Median(reads);
  row.launch = bench::PairedRounds(
      FILE_ROUNDS,
      [&] {
        bench::ColoringSceneOpen::UseFreshDataFolder(work / "data-file");
        return FromLaunch(&file, "", "");
      },
      [&] {
        bench::ColoringSceneOpen::UseFreshDataFolder(work / "data-by-id");
        return FromLaunch(nullptr, file.stem().string(), played);
      });
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const fs::path benchDir = HF_BENCH_DIR;
  const fs::path work = fs::temp_directory_path() / "huefill_coloring_bench";
  fs::create_directories(work);
  std::vector<fs::path> files{work / "game_layout_2000.svg"};
  std::ofstream(files[0]) << bench::GameLayoutArtwork(2000);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check-first") {
      checkFirst = true;
      continue;
    }
    if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos) {
      files.emplace_back(arg);
      continue;
    }
    files.push_back(work / ("game_layout_" + arg + ".svg"));
    std::ofstream(files.back()) << bench::GameLayoutArtwork(std::stoi(arg));
  }
  std::vector<FileRow> fileRows;

  std::printf("%-28s %8s %7s %7s %10s %11s %10s %12s %9s\n", "file", "regions", "labels", "frames", "total ms",
              "longest ms", "resvg ms", "total/resvg", "peak MiB");
  for (const fs::path& file : files) {
    const std::string svg = platform::ReadFile(file).value_or("");
    Result best;
    for (int run = 0; run < 3; ++run) {
      bench::ColoringSceneOpen::UseFreshDataFolder(work / "data");
      Result r = OpenOnce(file.stem().string(), svg);
      if (run == 0 || r.totalMs < best.totalMs) best = r;
    }
    fileRows.push_back(OpenAsFile(file, svg, work));
    const double resvgMs = bench::ResvgMs(benchDir, "render", 5, file);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-28s %8zu %7zu %7d %10.1f %11.1f %10.1f %12.2f %9.1f\n",
                file.filename().string().substr(0, 28).c_str(), best.regions, best.labels, best.frames, best.totalMs,
                best.longestMs, resvgMs, resvgMs > 0 ? best.totalMs / resvgMs : 0.0, usage.ru_maxrss / 1024.0);
    std::printf("  frames ms:");
    for (double ms : best.frameMs) std::printf(" %.1f", ms);
    std::printf("\n");
  }
  std::printf(
      "\nopening as a file (--artwork FILE) against by id, medians of %d paired rounds (ratio: of the "
      "rounds' ratios):\n",
      FILE_ROUNDS);
  std::printf("%-28s %10s %13s %9s %14s %10s %9s %14s %9s %13s %15s %9s\n", "file", "by id ms", "first file ms",
              "first/id", "cached file ms", "cached/id", "check ms", "cache read ms", "compiled", "launch id ms",
              "launch file ms", "file/id");
  for (const FileRow& row : fileRows) {
    if (!row.opens) {
      std::printf("%-28s cannot be opened as a file (the compiler refuses it; the game logs why)\n",
                  row.name.substr(0, 28).c_str());
      continue;
    }
    std::printf("%-28s %10.1f %13.1f %9.2f %14.1f %10.2f %9.1f %14.2f %9s %13.1f %15.1f %9.2f\n",
                row.name.substr(0, 28).c_str(), row.cached.peer, row.first.ours, row.first.ratio, row.cached.ours,
                row.cached.ratio, row.checkMs, row.cacheReadMs, row.compiled ? "yes" : "no", row.launch.peer,
                row.launch.ours, row.launch.ratio);
  }
  if (!bench::HaveResvg(benchDir))
    std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf(
      "goals: total/resvg <= 3x, longest frame <= 100 ms, cached file/id <= 1.2x, first file/id from launch <= "
      "1.2x. Peak memory is the process's so far.\nBy id imports what the file plays as (a compiled drawing's "
      "compiled text). From launch: the headless screen starts while the file is checked, as in the game.\n");
  return 0;
}
