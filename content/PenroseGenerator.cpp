// Penrose tilings of thick and thin rhombs, grown from a sun of ten half-rhombs by repeated
// deflation, coloured in rings around the centre.
#include <cmath>
#include <map>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

// A half-rhomb: thin (kind 0) or thick (kind 1); B–C is the edge it shares with its twin.
struct Half {
  int kind;
  Vec a, b, c;
};

std::vector<Half> Deflate(const std::vector<Half>& halves) {
  const double golden = (1 + std::sqrt(5.0)) / 2;
  std::vector<Half> out;
  out.reserve(halves.size() * 3);
  for (const Half& h : halves) {
    if (h.kind == 0) {
      const Vec p = h.a + (h.b - h.a) * (1 / golden);
      out.push_back({0, h.c, p, h.b});
      out.push_back({1, p, h.c, h.a});
    } else {
      const Vec q = h.b + (h.a - h.b) * (1 / golden), r = h.b + (h.c - h.b) * (1 / golden);
      out.push_back({1, r, h.c, h.a});
      out.push_back({1, q, r, h.b});
      out.push_back({0, r, q, h.a});
    }
  }
  return out;
}

}  // namespace

std::string GeneratePenrose(uint64_t seed) {
  Rng rng(seed * 7919 + 3);
  const Scheme& scheme = Schemes()[(seed * 3 + 1) % Schemes().size()];
  const Vec center{256 + rng.Range(-60, 60), 256 + rng.Range(-60, 60)};
  const double radius = 520;
  const double turn = rng.Range(0, PI / 5);
  std::vector<Half> halves;
  for (int i = 0; i < 10; ++i) {
    Vec b = Polar(center, radius, (2 * i - 1) * PI / 10 + turn),
        c = Polar(center, radius, (2 * i + 1) * PI / 10 + turn);
    if (i % 2 == 0) std::swap(b, c);
    halves.push_back({0, center, b, c});
  }
  // Five deflations give about 250 rhombs on the canvas, six about 650, seven about 1,700.
  const int depth = 5 + static_cast<int>(seed % 3);
  for (int i = 0; i < depth; ++i) halves = Deflate(halves);

  // Twins meet along B–C: joined, they make the rhomb.
  std::map<std::pair<long long, long long>, Polygons> rhombs;
  std::map<std::pair<long long, long long>, int> kinds;
  for (const Half& h : halves) {
    const Vec mid = (h.b + h.c) * 0.5;
    const auto key = std::make_pair(std::llround(mid.x * 20), std::llround(mid.y * 20));
    rhombs[key].push_back({h.a, h.b, h.c});
    kinds[key] = h.kind;
  }
  Drawing drawing;
  const Polygon canvas = RectPolygon(0, 0, 512, 512);
  // The paper beneath shows only in hair-lines the rounding of shared corners might leave.
  drawing.AddPolygon(canvas, scheme.colors.front());
  const size_t n = scheme.colors.size();
  const double ringWidth = rng.Range(60, 110);
  for (auto& [key, halvesOfRhomb] : rhombs) {
    Polygons shape = Intersect(Union(halvesOfRhomb), {canvas});
    if (shape.empty() || Area(shape) < 2) continue;
    Vec mid{key.first / 20.0, key.second / 20.0};
    const int ring = static_cast<int>((mid - center).Length() / ringWidth);
    const size_t index = (static_cast<size_t>(ring) * 2 + static_cast<size_t>(kinds[key])) % n;
    drawing.AddPolygons(shape, scheme.colors[index]);
  }
  return drawing.Svg();
}

}  // namespace content
