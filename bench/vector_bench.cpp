// Vector graphics benchmark: parse, and parse + tessellate (high preset), synthetic artworks
// of 250 to 8,000 paths and any real artworks given on the command line; milliseconds per
// 10,000 output vertices for fills and strokes; and, in the same run, the peers: resvg-js
// parsing the same files (medians of paired rounds: ours, then resvg-js, back to back) and
// earcut's C++ header triangulating the same flattened polygons in this process.
// Run it through bench/vector/run.sh, which installs resvg-js and fetches earcut.hpp first.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef HF_HAVE_EARCUT
#include <mapbox/earcut.hpp>
#endif

#include "bench/BenchSupport.h"
#include "platform/core/Log.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"
#include "platform/vector/detail/Triangulator.h"

using namespace platform;
namespace fs = std::filesystem;

#ifdef HF_HAVE_EARCUT
// earcut reads our points directly.
namespace mapbox::util {
template <>
struct nth<0, Vec2> {
  static float get(const Vec2& p) { return p.x; }
};
template <>
struct nth<1, Vec2> {
  static float get(const Vec2& p) { return p.y; }
};
}  // namespace mapbox::util
#endif

namespace {

using bench::Median;
using bench::Paired;
using bench::PairedRounds;

double OnceMs(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Median of `runs` wall-clock timings, in milliseconds.
double TimeMs(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(OnceMs(work));
  return Median(times);
}

// 2,000 closed cubic blobs (one in ten with a gradient) in the colour group, and the same
// outlines stroked as line art in the second group, as the game's artworks are laid out.
std::string SyntheticArtwork(int paths) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> u(0, 1);
  std::ostringstream defs, colour, lines;
  colour.precision(6);
  lines.precision(6);
  for (int i = 0; i < paths; ++i) {
    const float cx = 20 + u(rng) * 472, cy = 20 + u(rng) * 472, r = 6 + u(rng) * 16;
    const int n = 5 + static_cast<int>(u(rng) * 6);
    std::ostringstream d;
    d.precision(6);
    auto pt = [&](float a, float rad) { return std::pair{cx + std::cos(a) * rad, cy + std::sin(a) * rad}; };
    auto p0 = pt(0, r);
    d << "M" << p0.first << " " << p0.second;
    for (int k = 0; k < n; ++k) {
      const float a0 = 6.2831853f * k / n, a1 = 6.2831853f * (k + 1) / n;
      const float rr = r * (0.7f + 0.6f * u(rng));
      auto c1 = pt(a0 + (a1 - a0) / 3, rr), c2 = pt(a0 + 2 * (a1 - a0) / 3, rr);
      auto e = k + 1 == n ? p0 : pt(a1, r * (0.8f + 0.4f * u(rng)));
      d << " C" << c1.first << " " << c1.second << " " << c2.first << " " << c2.second << " " << e.first << " "
        << e.second;
    }
    d << " Z";
    std::string fill;
    if (i % 10 == 0) {
      const bool radial = (i / 10) % 2 == 1;
      defs << (radial ? "<radialGradient" : "<linearGradient") << " id=\"g" << i
           << "\"><stop offset=\"0\" stop-color=\"#" << std::hex << (0x100000 + i * 2654435 % 0xefffff)
           << "\"/><stop offset=\"1\" stop-color=\"#" << (0x100000 + i * 40503 % 0xefffff) << std::dec << "\"/>"
           << (radial ? "</radialGradient>" : "</linearGradient>");
      fill = "url(#g" + std::to_string(i) + ")";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(rng() & 0xffffff));
      fill = hex;
    }
    colour << "<path fill=\"" << fill << "\" d=\"" << d.str() << "\"/>\n";
    lines << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"" << d.str()
          << "\"/>\n";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"><defs>" + defs.str() + "</defs><g>\n" +
         colour.str() + "</g><g>\n" + lines.str() + "</g></svg>\n";
}

// Copies of the scene with only fills or only strokes, so the two can be timed apart.
VectorNodePtr CopyWith(const VectorNode& node, bool fills) {
  auto copy = std::make_shared<VectorNode>();
  copy->transform = node.transform;
  for (const auto& s : node.shapes) {
    auto shape = std::make_shared<VectorShape>(*s);
    if (fills) shape->pathProps.stroke.reset();
    else shape->fill = VectorFill();
    copy->shapes.push_back(shape);
  }
  for (const auto& c : node.children) copy->children.push_back(CopyWith(*c, fills));
  return copy;
}

size_t Vertices(const std::vector<VectorGeometry>& geometry) {
  size_t n = 0;
  for (const auto& g : geometry) n += g.vertices.size();
  return n;
}

struct FillPolygons {
  std::vector<std::vector<std::vector<Vec2>>> shapes;  // rings per filled shape
  std::vector<FillRule> rules;
};

void CollectPolygons(const VectorNode& node, const Mat3& parent, FillPolygons& out) {
  const Mat3 world = parent * node.transform;
  for (const auto& s : node.shapes) {
    if (s->fill.kind == FillKind::None) continue;
    std::vector<std::vector<Vec2>> rings;
    for (const auto& c : s->contours) {
      auto line = FlattenContour(c, TessellationOptions::High(), MaxScale(world));
      if (line.size() >= 3) rings.push_back(std::move(line));
    }
    if (!rings.empty()) {
      out.shapes.push_back(std::move(rings));
      out.rules.push_back(s->fill.rule);
    }
  }
  for (const auto& c : node.children) CollectPolygons(*c, world, out);
}

double FieldAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key + " ");
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + key.size() + 1);
}

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const fs::path benchDir = HF_BENCH_DIR;
  const fs::path work = fs::temp_directory_path() / "huefill_vector_bench";
  fs::create_directories(work);

  std::vector<fs::path> files;
  for (int paths : {250, 1000, 2000, 4000, 8000}) {
    files.push_back(work / ("synthetic_" + std::to_string(paths) + ".svg"));
    std::ofstream(files.back()) << SyntheticArtwork(paths);
  }
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);

  const bool haveResvg = fs::exists(benchDir / "node_modules/@resvg/resvg-js");
#ifdef HF_HAVE_EARCUT
  const bool haveEarcut = true;
#else
  const bool haveEarcut = false;
#endif
  std::printf("%-24s %9s %9s %8s %9s %11s %10s %12s %10s %9s %9s %8s %9s\n", "file", "parse ms", "resvg ms", "p/resvg",
              "p+tess ms", "fill ms/10k", "fill verts", "strk ms/10k", "strk verts", "tri ms", "earcut ms", "tri/ear",
              "GLU/ear");
  for (const fs::path& file : files) {
    const std::string text = platform::ReadFile(file).value_or("");
    const int runs = text.size() > 2'000'000 ? 3 : 7;
    VectorScene scene = ParseSvg(text);
    if (!scene.Ok()) {
      std::printf("%-24s refused: %s\n", file.filename().c_str(), scene.error.c_str());
      continue;
    }
    // Parse against resvg-js: each round our median of `runs`, then one node process's median of
    // the same number of runs.
    const Paired parse = PairedRounds(
        5, [&] { return TimeMs(runs, [&] { scene = ParseSvg(text); }); },
        [&] {
          if (!haveResvg) return -1.0;
          return FieldAfter(bench::Run("cd '" + benchDir.string() + "' && node resvg_time.mjs parse " +
                                       std::to_string(runs) + " '" + fs::absolute(file).string() + "' 2>&1"),
                            "resvg_median_ms");
        });
    const double fullMs = TimeMs(runs, [&] {
      VectorScene s = ParseSvg(text);
      auto g = TessellateScene(*s.root, TessellationOptions::High());
      if (g.empty()) std::abort();
    });
    const VectorNodePtr fillsOnly = CopyWith(*scene.root, true), strokesOnly = CopyWith(*scene.root, false);
    std::vector<VectorGeometry> fills, strokes;
    const double fillMs = TimeMs(runs, [&] { fills = TessellateScene(*fillsOnly, TessellationOptions::High()); });
    const double strokeMs = TimeMs(runs, [&] { strokes = TessellateScene(*strokesOnly, TessellationOptions::High()); });
    const size_t fillVerts = Vertices(fills), strokeVerts = Vertices(strokes);

    // Triangulation alone on the flattened polygons: ours (GLU, with its shortcuts or without)
    // against earcut, both in this process on the same rings (earcut: the first ring the
    // outline, the others holes).
    FillPolygons polygons;
    CollectPolygons(*scene.root, Mat3(1.0f), polygons);
    auto ours = [&](bool allowShortcuts) {
      return OnceMs([&] {
        std::vector<Vec2> v;
        std::vector<uint32_t> idx;
        for (size_t i = 0; i < polygons.shapes.size(); ++i) {
          v.clear();
          idx.clear();
          TriangulatePolygons(polygons.shapes[i], polygons.rules[i], v, idx, allowShortcuts);
        }
      });
    };
    auto earcut = [&]() -> double {
#ifdef HF_HAVE_EARCUT
      size_t triangles = 0;
      const double ms = OnceMs([&] {
        for (const auto& rings : polygons.shapes) triangles += mapbox::earcut<uint32_t>(rings).size() / 3;
      });
      return triangles ? ms : -1;
#else
      return -1;
#endif
    };
    const Paired tri = PairedRounds(
        runs, [&] { return ours(true); }, earcut);
    const Paired gluOnly = PairedRounds(
        runs, [&] { return ours(false); }, earcut);
    auto per10k = [](double ms, size_t verts) { return verts ? ms * 10000.0 / double(verts) : 0.0; };
    std::printf("%-24s %9.2f %9.2f %7.2fx %9.2f %11.3f %10zu %12.3f %10zu %9.2f %9.2f %7.2fx %8.2fx\n",
                file.filename().string().substr(0, 24).c_str(), parse.ours, parse.peer, parse.ratio, fullMs,
                per10k(fillMs, fillVerts), fillVerts, per10k(strokeMs, strokeVerts), strokeVerts, tri.ours, tri.peer,
                tri.ratio, gluOnly.ratio);
  }
  if (!haveResvg) std::printf("resvg-js is not installed: run bench/vector/run.sh to install it and compare.\n");
  if (!haveEarcut) std::printf("earcut.hpp was not found at configure time: run bench/vector/run.sh to fetch it.\n");
  std::printf(
      "Ratios are medians of per-round ratios (ours / peer) over rounds run back to back.\n"
      "goals: parse/resvg <= 1.0x, tri/earcut <= 3x (fill triangulation of the same flattened polygons;\n"
      "       tri = as shipped, convex rings fanned, monotone ones swept; GLU = every polygon through GLU)\n");
  return 0;
}
