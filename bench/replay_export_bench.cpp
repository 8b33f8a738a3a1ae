// The fill replay of a 2,000-region artwork written as an animated PNG, in-process with the
// graphics context open: the time from the request to the written file, the frames drawn,
// and the file size. The export groups fills so that at most a few hundred frames are drawn
// whatever the region count.
// Run: cmake --preset bench && cmake --build build/bench --target bench_replay_export &&
//      build/bench/bench/bench_replay_export [regions] [size]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench/HeadlessGraphics.h"
#include "library/AnimatedPng.h"
#include "library/ReplayExport.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
/// A grid of `regions` squares in a rainbow of 12 colours, each with its label marker, and
/// a line-art grid over them.
std::string GridArtwork(int regions, int& side) {
  side = 1;
  while (side * side < regions) ++side;
  const double cell = 512.0 / side;
  std::ostringstream svg;
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><g>)";
  const char* colours[] = {"#E53935", "#D81B60", "#8E24AA", "#5E35B1", "#3949AB", "#1E88E5",
                           "#039BE5", "#00ACC1", "#00897B", "#43A047", "#7CB342", "#FDD835"};
  for (int i = 0; i < regions; ++i) {
    const double x = (i % side) * cell, y = (i / side) * cell;
    svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << cell << "\" height=\"" << cell << "\" fill=\""
        << colours[(i * 7) % 12] << "\"/>";
    svg << "<rect x=\"" << x + cell * 0.4 << "\" y=\"" << y + cell * 0.4 << "\" width=\"" << cell * 0.2
        << "\" height=\"" << cell * 0.2 << "\" fill=\"#FF00FF\"/>";
  }
  svg << "</g><g><path d=\"";
  for (int i = 0; i <= side; ++i)
    svg << "M" << i * cell << " 0 L" << i * cell << " 512 M0 " << i * cell << " L512 " << i * cell << " ";
  svg << R"(" stroke="#222222" stroke-width="1" fill="none"/></g></svg>)";
  return svg.str();
}
}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const int regions = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int size = argc > 2 ? std::atoi(argv[2]) : 512;
  const fs::path dir = fs::temp_directory_path() / "huefill-bench-replay";
  fs::create_directories(dir);
  DataFolder::SetOverride(dir);

  ArtworkStageInput input;
  int side = 0;
  input.svgText = GridArtwork(regions, side);
  input.filename = "grid";
  input.lineThickness = 1.4f;
  // Filled in a scattered order, as a player would.
  for (int i = 0; i < regions; ++i) input.progress.coloredShapes.push_back((i * 7919) % regions);
  input.progress.isCompleted = true;

  Engine engine;
  auto device = bench::HeadlessGraphics(engine, 16, 16);
  if (!device) {
    std::fprintf(stderr, "no OpenGL ES 3 context\n");
    return 1;
  }
  auto* exporter = GameObject::Create("exporter")->AddComponent<ReplayExporter>();
  const fs::path out = dir / "grid_replay.png";
  const auto start = std::chrono::steady_clock::now();
  bool written = false;
  if (!exporter->Start(input, out, ReplayExportOptions{size, 0}, {}, [&](bool ok) { written = ok; })) return 1;
  const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  int frames = 0;
  while (exporter->Busy()) {
    engine.Step(1.0f / 60.0f);
    ++frames;
  }
  const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!written) return 1;
  const auto bytes = ReadFileBytes(out);
  const auto decoded = bytes ? DecodeAnimatedPng(*bytes) : std::nullopt;
  std::printf(
      "replay export: %d regions, %d px: build %.0f ms, total %.0f ms over %d game frames, "
      "%zu animation frames, %.2f MB\n",
      regions, size, buildMs, totalMs, frames, decoded ? decoded->frames.size() : size_t{0},
      bytes ? static_cast<double>(bytes->size()) / 1e6 : 0.0);
  fs::remove_all(dir);
  return 0;
}
