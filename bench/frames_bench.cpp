// Frames of the colouring scene at 1080 x 1920 (4x multisampling, as the game's window):
// an artwork is opened as the game opens it, then
//   pinch  240 frames zooming in and out around a moving point, presented as the game loop
//          does: frame interval median and p95, main-thread and whole-process CPU per frame;
//   idle   a real-time loop with nothing moving, paced as the game's window loop: the
//          process's CPU over the window, in cores (1.0 = one core busy all the time);
//   load   the longest frame of the import, from the scene's start to interactive (after the
//          readying that the game's splash screen does); the longest frame of the
//          half second after it (the loading cover fades, the view glides in); the wall time
//          from the scene's start to interactive;
//   memory resident set of the bare context (window target and driver), after opening, the
//          peak while opening, and the peak over opening, pinching and idling.
// Each artwork runs in a child process of its own, so each peak is its own.
// Inputs: synthetic artworks of 250, 1,000, 2,000, 4,000 and 8,000 regions laid out as the
// game's artworks are, and any SVG files given on the command line.
// Options: --regions N (instead of the default sizes; repeatable), --idle SECONDS (the idle
// window, 10 by default; the figure is a rate, so a shorter window scales to a minute),
// --in-process (no child processes, for heap profilers; peaks then add up), --load-frames
// (every frame of the opening and the fade after it, with the resident set, on the error
// stream), --trace (each pinch frame's interval, main-thread time, canvas tiles drawn and
// resident set, to find the slow frames and where memory grows), --load-only (the opening
// and the fade only: the load columns, for profiling them), --fill-every N (during the pinch
// a region near the view's centre is filled every N frames: those frames' times on a line of
// their own, after the artwork's row), --maps (where the resident set
// is with the bare context, after opening and after pinching, on the error stream).
// Run: cmake --preset bench && cmake --build build/bench --target bench_frames &&
//      build/bench/bench/bench_frames [--idle 60] [artwork.svg...]
// The same source builds against engines without idle frames (for before/after runs): the
// idle loop then draws every frame, as such an engine does.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ColoringSceneOpen.h"
#include "bench/GameLayoutArtwork.h"
#include "bench/HeadlessGraphics.h"
#include "engine/ColoringCamera.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"

#if __has_include("platform/gfx/FramePacer.h")
#define HF_IDLE_FRAMES 1
#endif

using namespace platform;
namespace fs = std::filesystem;

namespace {

double Ms(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// "VmRSS" or "VmHWM" of this process, MiB.
double StatusMiB(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::string(key).size() + 1) / 1024.0;
  return 0;
}

// Where the resident set is, on the error stream: the anonymous memory (heap, driver
// buffers) apart from each file mapped, largest first, plus the heap allocator's own count.
bool printMaps = false;
void PrintMaps(const std::string& name, const char* when) {
  if (!printMaps) return;
  std::ifstream in("/proc/self/smaps");
  std::string line, mapping;
  std::vector<std::pair<double, std::string>> sizes;
  auto add = [&](const std::string& key, double kib) {
    for (auto& [k, n] : sizes)
      if (n == key) {
        k += kib;
        return;
      }
    sizes.emplace_back(kib, key);
  };
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
      // "start-end perms offset dev inode path"
      size_t field = 0, pos = 0;
      for (; field < 5 && pos != std::string::npos; ++field) pos = line.find_first_not_of(' ', line.find(' ', pos));
      mapping = pos == std::string::npos ? "[anonymous]" : line.substr(pos);
      if (mapping.rfind("/memfd:", 0) == 0) mapping = "[memfd]";
      continue;
    }
    if (line.rfind("Rss:", 0) == 0) add(mapping, std::atof(line.c_str() + 4));
    if (line.rfind("Anonymous:", 0) == 0) add("(anonymous part of all)", std::atof(line.c_str() + 10));
  }
  std::sort(sizes.rbegin(), sizes.rend());
  std::fprintf(stderr, "%s resident %s:", name.c_str(), when);
  for (size_t i = 0; i < sizes.size() && i < 12; ++i)
    std::fprintf(stderr, " %s %.1f MiB%s", sizes[i].second.c_str(), sizes[i].first / 1024, i + 1 < 12 ? ";" : "");
  const struct mallinfo2 heap = mallinfo2();
  std::fprintf(stderr, " heap in use %.1f MiB, free %.1f MiB\n", double(heap.uordblks + heap.hblkhd) / 1048576.0,
               double(heap.fordblks) / 1048576.0);
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * q))];
}

// One artwork, start to end; prints one row.
bool printLoadFrames = false, tracePinch = false, loadOnly = false;
int fillEvery = 0;

// The unfilled region whose mesh's middle is nearest the camera's centre.
SVGShape* RegionNear(const SVGManager& manager, Vec2 centre) {
  SVGShape* best = nullptr;
  float bestDistance = 0;
  for (const Ref<SVGShape>& ref : manager.shapes) {
    SVGShape* shape = ref.Get();
    const MeshRenderer* r = shape ? shape->myMeshRenderer.Get() : nullptr;
    if (!r || !r->GetMesh() || r->GetMesh()->VertexCount() == 0) continue;
    const size_t id = static_cast<size_t>(shape->shapeID);
    if (id < manager.scObjects.size() && manager.scObjects[id].done) continue;
    const Vec2 d = Vec2(r->GetTransform().TransformPoint(r->GetMesh()->GetBounds().Center())) - centre;
    const float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) {
      best = shape;
      bestDistance = distance;
    }
  }
  return best;
}

int RunCase(const std::string& name, const std::string& svg, const fs::path& dataDir, float idleSeconds) {
  bench::ColoringSceneOpen::UseFreshDataFolder(dataDir);
  LogCapture quiet(false);
  Engine engine;
  auto device = bench::HeadlessGraphics(engine, 1080, 1920);
  if (!device) {
    std::printf("%-22s no OpenGL ES 3 context\n", name.c_str());
    return 1;
  }
  // What the game's splash screen readies before any artwork opens.
  const double readyStart = Ms(CLOCK_MONOTONIC);
  SVGManager::ReadyOpeningAhead(1080);
  if (printLoadFrames)
    std::fprintf(stderr, "%s readied ahead in %.1f ms\n", name.c_str(), Ms(CLOCK_MONOTONIC) - readyStart);
  const double contextMiB = StatusMiB("VmRSS:");
  PrintMaps(name, "with the bare context");
  bench::ColoringSceneOpen scene;
  scene.Load(name, svg);
  double loadMaxMs = 0, fadeMaxMs = 0;
  const double openStart = Ms(CLOCK_MONOTONIC);
  // Paced as the game's loop paces the loading frames (the scene asks for 30 a second), so
  // that work running beside the frames gets the time it gets in the game.
  while (!scene.watch->done && Ms(CLOCK_MONOTONIC) - openStart < 60000) {
    const double start = Ms(CLOCK_MONOTONIC);
    engine.Step(1.0f / 30.0f);
    device->Present();
    const double spent = Ms(CLOCK_MONOTONIC) - start;
    loadMaxMs = std::max(loadMaxMs, spent);
    if (printLoadFrames) {
      std::fprintf(stderr, "%s load frame %.1f ms rss %.1f MiB\n", name.c_str(), spent, StatusMiB("VmRSS:"));
      PrintMaps(name, "in the load");
    }
    if (!scene.watch->done && spent < 1000.0 / 30)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 30 - spent));
  }
  const double openMs = Ms(CLOCK_MONOTONIC) - openStart;
  for (int frame = 0; frame < 30; ++frame) {  // the loading cover fades and the opening glide settles
    const double start = Ms(CLOCK_MONOTONIC);
    engine.Step(1.0f / 60.0f);
    device->Present();
    fadeMaxMs = std::max(fadeMaxMs, Ms(CLOCK_MONOTONIC) - start);
    if (printLoadFrames)
      std::fprintf(stderr, "%s fade frame %.1f ms rss %.1f MiB\n", name.c_str(), Ms(CLOCK_MONOTONIC) - start,
                   StatusMiB("VmRSS:"));
  }
  glFinish();
  const double openMiB = StatusMiB("VmRSS:"), openPeakMiB = StatusMiB("VmHWM:");
  PrintMaps(name, "after opening");
  SVGManager* manager = SVGManager::StoredInstance();
  ColoringCamera* camera = manager ? manager->cam.Get() : nullptr;
  if (!camera || !camera->cam) {
    std::printf("%-22s did not open\n", name.c_str());
    return 1;
  }
  const size_t regions = manager->shapes.size();
  if (loadOnly) {
    std::printf("%-22s %7zu load max ms %.1f fade max ms %.1f open ms %.1f\n", name.substr(0, 22).c_str(), regions,
                loadMaxMs, fadeMaxMs, openMs);
    std::fflush(stdout);
    return 0;
  }

  // Pinch: the size sweeps between the closest zoom and the full view while the centre
  // wanders over the picture; the labels follow the visible width as in a real pinch.
  std::vector<double> intervals, mainMs, fillMs, afterFillMs;
  const double processStart = Ms(CLOCK_PROCESS_CPUTIME_ID);
  auto previous = std::chrono::steady_clock::now();
  const float low = std::max(camera->minZoom, camera->maxZoom * 0.08f), high = camera->maxZoom;
  const int PINCH_FRAMES = 240;
  for (int frame = 0; frame < PINCH_FRAMES; ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    const double threadStart = Ms(CLOCK_THREAD_CPUTIME_ID);
    camera->cam->SetOrthographicSize(low + (high - low) * (0.5f + 0.5f * std::cos(t * 2.0f)));
    camera->GetTransform().SetPosition(
        {std::sin(t) * camera->xBoundsMax * 0.6f, std::cos(t * 0.7f) * camera->yBoundsMax * 0.6f, -10});
    camera->OnCameraOrthoSizeChange(camera->GetCameraPixelWidth());
    const bool fill = fillEvery > 0 && frame % fillEvery == fillEvery / 2;
    SVGShape* region = fill ? RegionNear(*manager, Vec2(camera->GetTransform().Position())) : nullptr;
    const double stepStart = Ms(CLOCK_MONOTONIC);
    if (region) region->FillShape();
    engine.Step(1.0f / 60.0f);
    device->Present();
    if (region) fillMs.push_back(Ms(CLOCK_MONOTONIC) - stepStart);
    else if (fillEvery > 0 && frame % fillEvery == fillEvery / 2 + 1)
      afterFillMs.push_back(Ms(CLOCK_MONOTONIC) - stepStart);
    mainMs.push_back(Ms(CLOCK_THREAD_CPUTIME_ID) - threadStart);
    const auto now = std::chrono::steady_clock::now();
    intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
    previous = now;
    if (tracePinch) {
      const LayerTiles* tiles = manager->canvasTiles.Get();
      std::printf("  frame %3d interval %7.2f main %6.2f tiles drawn %d kept %zu showing %d rss %.1f MiB\n", frame,
                  intervals.back(), mainMs.back(), tiles ? tiles->TilesDrawnLastFrame() : -1,
                  tiles ? tiles->CachedTiles() : 0, tiles && tiles->Showing() ? 1 : 0, StatusMiB("VmRSS:"));
    }
  }
  glFinish();
  const double processPerFrame = (Ms(CLOCK_PROCESS_CPUTIME_ID) - processStart) / PINCH_FRAMES;
  const double pinchMiB = StatusMiB("VmHWM:");
  PrintMaps(name, "after pinching");

  // Idle: back at the full view, nothing touched, the window loop's pacing.
  camera->cam->SetOrthographicSize(high);
  camera->GetTransform().SetPosition(camera->originalPos);
  camera->OnCameraOrthoSizeChange(camera->GetCameraPixelWidth());
  engine.Step(1.0f / 60.0f);
  glFinish();
#ifdef HF_IDLE_FRAMES
  FramePacer pacer;
#endif
  int drawn = 0, frames = 0;
  const double idleStart = Ms(CLOCK_PROCESS_CPUTIME_ID);
  const auto wallStart = std::chrono::steady_clock::now();
  auto last = wallStart;
  while (std::chrono::duration<float>(std::chrono::steady_clock::now() - wallStart).count() < idleSeconds) {
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    engine.Step(dt);
    ++frames;
    // What the game's input source does each frame: nothing waits in the event queue.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
#ifdef HF_IDLE_FRAMES
    const bool frameDrawn = Graphics::LastFrameDrawn();
    if (frameDrawn) device->Present();
    pacer.EndFrame(now, frameDrawn, 60);
#else
    const bool frameDrawn = true;
    device->Present();
    const float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
    if (spent < 1.0f / 120.0f) std::this_thread::sleep_for(std::chrono::duration<float>(1.0f / 60.0f - spent));
#endif
    drawn += frameDrawn ? 1 : 0;
  }
  glFinish();
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  const double idleCores = (Ms(CLOCK_PROCESS_CPUTIME_ID) - idleStart) / wall;

  std::printf("%-22s %7zu %9.1f %9.1f %10.2f %11.1f %9.3f %6d/%-6d %11.1f %11.1f %9.1f %11.1f %9.1f %10.1f %9.1f\n",
              name.substr(0, 22).c_str(), regions, Percentile(intervals, 0.5), Percentile(intervals, 0.95),
              Percentile(mainMs, 0.5), processPerFrame, idleCores, drawn, frames, loadMaxMs, fadeMaxMs, openMs,
              contextMiB, openMiB, openPeakMiB, std::max(pinchMiB, StatusMiB("VmHWM:")));
  if (fillEvery > 0)
    std::printf("%-22s fill frames %zu: median %.1f ms, max %.1f ms; the frames after: median %.1f ms, max %.1f ms\n",
                "", fillMs.size(), Percentile(fillMs, 0.5), Percentile(fillMs, 1.0), Percentile(afterFillMs, 0.5),
                Percentile(afterFillMs, 1.0));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<int> sizes;
  std::vector<fs::path> files;
  float idleSeconds = 10;
  bool inProcess = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--regions" && i + 1 < argc) sizes.push_back(std::atoi(argv[++i]));
    else if (a == "--idle" && i + 1 < argc) idleSeconds = static_cast<float>(std::atof(argv[++i]));
    else if (a == "--in-process") inProcess = true;
    else if (a == "--load-frames") printLoadFrames = true;
    else if (a == "--trace") tracePinch = true;
    else if (a == "--load-only") loadOnly = true;
    else if (a == "--fill-every" && i + 1 < argc) fillEvery = std::max(0, std::atoi(argv[++i]));
    else if (a == "--maps") printMaps = true;
    else files.emplace_back(a);
  }
  if (sizes.empty() && files.empty()) sizes = {250, 1000, 2000, 4000, 8000};
  const fs::path work = fs::temp_directory_path() / ("huefill_frames_bench_" + std::to_string(getpid()));
  fs::create_directories(work);
  std::printf("%-22s %7s %9s %9s %10s %11s %9s %13s %11s %11s %9s %11s %9s %10s %9s\n", "artwork", "regions",
              "median ms", "p95 ms", "main ms/f", "process ms/f", "idle cores", "idle drawn", "load max ms",
              "fade max ms", "open ms", "context MiB", "open MiB", "open peak", "peak MiB");
  std::fflush(stdout);
  auto run = [&](const std::string& name, const std::string& svg) {
    if (inProcess) {
      RunCase(name, svg, work / "data", idleSeconds);
      return;
    }
    const pid_t child = fork();
    if (child == 0) std::_Exit(RunCase(name, svg, work / "data", idleSeconds));
    int status = 0;
    waitpid(child, &status, 0);
  };
  for (int n : sizes) run("synthetic_" + std::to_string(n), bench::GameLayoutArtwork(n));
  for (const fs::path& f : files) run(f.stem().string(), platform::ReadFile(f).value_or(""));
  fs::remove_all(work);
  std::printf("idle cores: the process's CPU time over the idle window's wall time, every thread counted.\n");
  return 0;
}
