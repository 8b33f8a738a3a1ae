// Frame time and draw calls of a 2,000-region artwork built as the colouring scene builds it
// (one object and mesh per region, one per line shape, one label per region), drawn
// headless at 1080 x 1920 while the camera pinches; then the same with one draw call per
// object; and the time of a tap's ray cast over the 2,000 region colliders.
// Run: build/bench/bench/bench_render [artwork.svg] (SDL's offscreen driver is chosen itself).
// An artwork given (the colour group and the line-art group as the root's first two
// children, as the built-in library's) replaces the synthetic one; its label markers are
// left out. HF_RENDER_HIDE (see below) leaves groups out.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "bench/HeadlessGraphics.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"
#include "platform/physics/Physics.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

constexpr int COLUMNS = 50, ROWS = 40;  // 2,000 regions

// A stained-glass artwork: jittered cells with curved edges, in a 512 x 512 view box.
std::string MakeArtwork() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-2.5f, 2.5f);
  const float w = 512.0f / COLUMNS, h = 512.0f / ROWS;
  std::vector<Vec2> corners((COLUMNS + 1) * (ROWS + 1));
  for (int y = 0; y <= ROWS; ++y)
    for (int x = 0; x <= COLUMNS; ++x) {
      bool edge = x == 0 || y == 0 || x == COLUMNS || y == ROWS;
      corners[y * (COLUMNS + 1) + x] = {x * w + (edge ? 0 : jitter(rng)), y * h + (edge ? 0 : jitter(rng))};
    }
  const char* palette[] = {"#e63946", "#f1faee", "#a8dadc", "#457b9d", "#1d3557", "#ffb703", "#fb8500", "#8ecae6"};
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"><g id=\"colors\">";
  auto path = [&](int x, int y) {
    Vec2 p[4] = {corners[y * (COLUMNS + 1) + x], corners[y * (COLUMNS + 1) + x + 1],
                 corners[(y + 1) * (COLUMNS + 1) + x + 1], corners[(y + 1) * (COLUMNS + 1) + x]};
    std::ostringstream d;
    d << "M" << p[0].x << " " << p[0].y;
    for (int i = 1; i <= 4; ++i) {
      Vec2 a = p[i - 1], b = p[i % 4], m = (a + b) * 0.5f + Vec2(b.y - a.y, a.x - b.x) * 0.12f;
      d << " Q" << m.x << " " << m.y << " " << b.x << " " << b.y;
    }
    return d.str() + " Z";
  };
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < COLUMNS; ++x)
      svg << "<path fill=\"" << palette[(x * 7 + y * 3) % 8] << "\" d=\"" << path(x, y) << "\"/>";
  svg << "</g><g id=\"lines\">";
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < COLUMNS; ++x)
      svg << "<path fill=\"none\" stroke=\"#222\" stroke-width=\"0.8\" d=\"" << path(x, y) << "\"/>";
  svg << "</g></svg>";
  return svg.str();
}

struct Scene {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
  Camera* camera = nullptr;
  int regions = 0, lines = 0, labels = 0;
  size_t regionTriangles = 0, lineTriangles = 0;
};

std::string& ArtworkFile() {
  static std::string file;
  return file;
}

std::string ArtworkText() {
  if (ArtworkFile().empty()) return MakeArtwork();
  return platform::ReadFile(ArtworkFile()).value_or("");
}

// Half the side of the 512-unit view box, in world units.
constexpr float HALF_SIDE = 256 / SVG_UNITS_PER_WORLD_UNIT;
// The camera's half height that fits the artwork's width on a reference-layout screen.
constexpr float FIT_WIDTH_SIZE = HALF_SIDE * ReferenceScreen::HEIGHT / ReferenceScreen::WIDTH;

bool IsLabelMarker(const VectorShape& shape) { return shape.fill.IsSolid() && shape.fill.color == Color(1, 0, 1, 1); }

Scene& Shared() {
  static Scene scene = [] {
    Scene s;
    s.engine = std::make_unique<Engine>();
    s.device = bench::HeadlessGraphics(*s.engine, static_cast<int>(ReferenceScreen::WIDTH),
                                       static_cast<int>(ReferenceScreen::HEIGHT));
    if (!s.device) return s;
    VectorScene art = ParseSvg(ArtworkText());
    if (!art.Ok()) {
      std::fprintf(stderr, "cannot read the artwork: %s\n", art.error.c_str());
      s.device.reset();
      return s;
    }
    auto material = std::make_shared<Material>("svgMat");
    GameObject* root = GameObject::Create("svg");
    GameObject* colors = GameObject::Create("colors", root);
    GameObject* linesGo = GameObject::Create("lines", root);
    GameObject* numbers = GameObject::Create("numbers", root);
    linesGo->GetTransform().SetLocalPosition({0, 0, -0.5f});
    numbers->GetTransform().SetLocalPosition({0, 0, -1});
    const Vec3 centre(-HALF_SIDE, HALF_SIDE, 0);
    std::function<void(const VectorNode&, const Mat3&, GameObject*, bool)> build =
        [&](const VectorNode& group, const Mat3& parentTransform, GameObject* parent, bool region) {
          for (const VectorNodePtr& child : group.children) {
            const Mat3 transform = parentTransform * child->transform;
            build(*child, transform, parent, region);
            for (const VectorShapePtr& shape : child->shapes) {
              if (region && IsLabelMarker(*shape)) continue;
              auto one = VectorNode::Single(shape, transform);
              auto geometry = TessellateScene(*one, TessellationOptions::High());
              VectorMesh vm = FillMesh(geometry, SVG_UNITS_PER_WORLD_UNIT, true);
              if (vm.Empty()) continue;
              (region ? s.regionTriangles : s.lineTriangles) += vm.indices.size() / 3;
              GameObject* go = GameObject::Create(region ? "shape" : "line", parent);
              go->GetTransform().SetLocalPosition(centre);
              auto* r = go->AddComponent<MeshRenderer>();
              r->SetMesh(MeshFrom(vm));
              r->SetSharedMaterial(material);
              r->GetMaterial()->SetColor(Color::White());
              if (region) {
                go->AddComponent<MeshCollider>()->SetSharedMesh(r->GetMesh());
                Rect b = vm.Bounds();
                GameObject* label = GameObject::Create("n", numbers);
                label->GetTransform().SetLocalPosition(centre + Vec3(b.Center(), 0));
                auto* text = label->AddComponent<TextLabel>();
                text->SetText(std::to_string(s.regions % 8 + 1));
                text->SetBoxSize({b.width * 0.5f, b.height * 0.5f});
                ++s.regions;
                ++s.labels;
              } else {
                ++s.lines;
              }
            }
          }
        };
    const auto& groups = art.root->children;
    for (size_t i = 0; i < std::min<size_t>(groups.size(), 2); ++i)
      build(*groups[i], art.root->transform * groups[i]->transform, i == 0 ? colors : linesGo, i == 0);
    // HF_RENDER_HIDE=lines,labels (any of regions, lines, labels) leaves those groups out of
    // the frame, to see what each costs.
    if (const char* hide = std::getenv("HF_RENDER_HIDE")) {
      const std::string parts = hide;
      if (parts.find("regions") != std::string::npos) colors->SetActive(false);
      if (parts.find("lines") != std::string::npos) linesGo->SetActive(false);
      if (parts.find("labels") != std::string::npos) numbers->SetActive(false);
    }
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    s.camera = camGo->AddComponent<Camera>();
    s.camera->isMain = true;
    s.camera->SetOrthographicSize(FIT_WIDTH_SIZE);
    s.camera->backgroundColor = Color::White();
    s.engine->Step(1.0f / 60.0f);  // uploads
    glFinish();
    return s;
  }();
  return scene;
}

// CPU time of every thread of the process (the rasteriser's included), in milliseconds: on a
// shared machine it moves far less with the load than the wall-clock frame time does.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void Percentiles(benchmark::State& state, std::vector<double>& ms, int drawCalls, const Scene& s) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["draw_calls"] = drawCalls;
  state.counters["objects"] = s.regions + s.lines + s.labels;
  state.counters["region_tris"] = double(s.regionTriangles);
  state.counters["line_tris"] = double(s.lineTriangles);
}

// Each iteration is one frame of a pinch, zooming in and out around a moving point.
// `serial` waits for llvmpipe to finish every frame before the next starts (the sum of
// CPU and rasterisation); otherwise frames are presented as the game loop does, so the
// rasteriser's threads draw one frame while the main thread prepares the next, and the
// time is the interval between frame starts.
void RunFrames(benchmark::State& state, bool batched, bool serial) {
  Scene& s = Shared();
  if (!s.device) {
    state.SkipWithError("no OpenGL ES 3 context");
    return;
  }
  Graphics::SetBatching(batched);
  std::vector<double> ms;
  int frame = 0, drawCalls = 0;
  const double cpuStart = ProcessCpuMs();
  auto previous = std::chrono::steady_clock::now();
  for (auto _ : state) {
    float t = static_cast<float>(frame++) / 60.0f;
    s.camera->SetOrthographicSize(0.6f + 3.6f * (0.5f + 0.5f * std::cos(t * 2.0f)));
    s.camera->GetTransform().SetPosition({std::sin(t) * 1.5f, std::cos(t * 0.7f) * 1.5f, -10});
    s.engine->Step(1.0f / 60.0f);
    if (serial) glFinish();
    else s.device->Present();
    auto now = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
    previous = now;
    drawCalls = Graphics::DrawCallsLastFrame();
  }
  glFinish();
  Percentiles(state, ms, drawCalls, s);
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuStart) / double(std::max(frame, 1));
  Graphics::SetBatching(true);
}

void BM_PinchFrameBatched(benchmark::State& state) { RunFrames(state, true, false); }
void BM_PinchFrameBatchedSerial(benchmark::State& state) { RunFrames(state, true, true); }
void BM_PinchFrameOneCallPerObject(benchmark::State& state) { RunFrames(state, false, false); }

// A tap: the ray from the camera through a pixel, over the 2,000 region colliders.
void BM_TapRaycast(benchmark::State& state) {
  Scene& s = Shared();
  if (!s.device) {
    state.SkipWithError("no OpenGL ES 3 context");
    return;
  }
  s.camera->SetOrthographicSize(FIT_WIDTH_SIZE);
  s.camera->GetTransform().SetPosition({0, 0, -10});
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> px(0, ReferenceScreen::WIDTH), py(0, ReferenceScreen::HEIGHT);
  int hits = 0;
  for (auto _ : state) {
    Vec3 origin, dir;
    s.camera->ScreenPointToRay({px(rng), py(rng)}, origin, dir);
    RaycastHit hit;
    hits += Physics::Raycast(origin, dir, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PinchFrameBatched)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinchFrameBatchedSerial)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinchFrameOneCallPerObject)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') ArtworkFile() = argv[i];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
