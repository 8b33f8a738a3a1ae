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
#include "coloring_ui/ColoringSceneBuilder.h"
#include "core/HDWallpaper.h"
#include "engine/ColoringStandIn.h"
#include "engine/SVGManager.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/DataFolder.h"
#include "platform/io/IO.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Regions as jittered cells of a grid of closed cubic outlines, each followed by a magenta
// label marker inside it; one region in ten has a gradient. Outlines again as line art.
std::string GameLayoutArtwork(int regions) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(regions))));
  const float cell = 512.0f / side;
  std::ostringstream defs, colour, lines;
  for (int i = 0; i < regions; ++i) {
    const float cx = (i % side + 0.5f) * cell, cy = (i / side + 0.5f) * cell, r = cell * 0.48f;
    std::ostringstream d;
    const int n = 6;
    auto at = [&](float a, float radius) { return std::pair{cx + std::cos(a) * radius, cy + std::sin(a) * radius}; };
    const auto start = at(0, r);
    d << "M" << start.first << " " << start.second;
    for (int k = 0; k < n; ++k) {
      const float a0 = 6.2831853f * k / n, a1 = 6.2831853f * (k + 1) / n;
      const auto c1 = at(a0 + (a1 - a0) / 3, r * (0.9f + 0.2f * u(rng)));
      const auto c2 = at(a0 + 2 * (a1 - a0) / 3, r * (0.9f + 0.2f * u(rng)));
      const auto e = k + 1 == n ? start : at(a1, r);
      d << " C" << c1.first << " " << c1.second << " " << c2.first << " " << c2.second << " " << e.first << " " << e.second;
    }
    d << " Z";
    std::string fill;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", 40 + i % 7 * 30, 60 + i % 5 * 40, 50 + i % 3 * 70);
    if (i % 10 == 0) {
      defs << "<linearGradient id=\"g" << i << "\"><stop offset=\"0\" stop-color=\"" << hex
           << "\"/><stop offset=\"1\" stop-color=\"#ffffff\"/></linearGradient>";
      fill = "url(#g" + std::to_string(i) + ")";
    } else {
      fill = hex;
    }
    colour << "<path fill=\"" << fill << "\" d=\"" << d.str() << "\"/>\n"
           << "<rect fill=\"#ff00ff\" x=\"" << cx - r * 0.3f << "\" y=\"" << cy - r * 0.3f << "\" width=\"" << r * 0.6f
           << "\" height=\"" << r * 0.6f << "\"/>\n";
    lines << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"" << d.str() << "\"/>\n";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"><defs>" + defs.str() + "</defs><g>\n" +
         colour.str() + "</g><g><g>\n" + lines.str() + "</g></g></svg>\n";
}

// Notices the end of the import (the loading cover would go then).
class ImportDone : public Component, public ColoringScreenPort {
 public:
  bool done = false;
  void RemoveOverlay() override { done = true; }
};

struct Result {
  double totalMs = 0, longestMs = 0;
  int frames = 0;
  size_t regions = 0, labels = 0;
  std::vector<double> frameMs;
};

Result OpenOnce(const std::string& id, const std::string& svg, const fs::path& dataDir) {
  Result result;
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  DataFolder::SetOverride(dataDir);
  Engine engine;
  GfxDeviceOptions options;
  options.headless = true;
  options.width = 540;
  options.height = 960;
  auto device = GfxDevice::Create(options);
  if (device) Graphics::Attach(engine);
  HDWallpaper artwork;
  artwork.id = id;
  artwork.svgData = svg;
  auto* watch = GameObject::CreateHidden("ImportDone")->AddComponent<ImportDone>();
  auto host = std::make_shared<ColoringStandIn>();
  host->artwork = &artwork;
  host->screen = watch;
  RegisterColoringScene(host);
  SceneManager::LoadScene("Coloring");
  while (!watch->done && result.frames < 200) {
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
  std::ofstream(files[0]) << GameLayoutArtwork(2000);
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
      const std::string out = bench::Run("cd '" + benchDir.string() + "' && node resvg_time.mjs render 5 '" + fs::absolute(file).string() + "'");
      const size_t at = out.find("resvg_render_ms ");
      if (at != std::string::npos) resvgMs = std::atof(out.c_str() + at + 16);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-28s %8zu %7zu %7d %10.1f %11.1f %10.1f %12.2f %9.1f\n", file.filename().string().substr(0, 28).c_str(),
                best.regions, best.labels, best.frames, best.totalMs, best.longestMs, resvgMs,
                resvgMs > 0 ? best.totalMs / resvgMs : 0.0, usage.ru_maxrss / 1024.0);
    std::printf("  frames ms:");
    for (double ms : best.frameMs) std::printf(" %.1f", ms);
    std::printf("\n");
  }
  if (!haveResvg) std::printf("resvg-js is not installed: run bench/vector/run.sh once to install it.\n");
  std::printf("goals: total/resvg <= 3x, longest frame <= 100 ms. Peak memory is the process's so far.\n");
  return 0;
}
