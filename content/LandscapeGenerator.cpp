// Landscapes: sky bands over a sun, layered mountain and hill ridges, a lake that mirrors
// the sky, and pines on the near hills. Every broad layer is cut into a patchwork by slanted
// seams, so the picture has many regions without slivers.
#include <algorithm>
#include <cmath>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

struct Scene {
  std::string skyTop, skyBottom, sun, cloud, mountainFar, mountainNear, hill[3], pine, pineDark, trunk;
};

const Scene SCENES[] = {
    {"#3F3D7A",
     "#FFC482",
     "#FFE3B3",
     "#F7D6E0",
     "#A23E72",
     "#6B3A78",
     {"#8E6C8A", "#5C374C", "#3B2C4E"},
     "#2E4A3D",
     "#1F3F2E",
     "#5E2C1F"},
    {"#5DADE2",
     "#E0F4F1",
     "#FFD35C",
     "#F0EFEB",
     "#81A1C1",
     "#5E81AC",
     {"#9BCB6C", "#6FA84F", "#4A8040"},
     "#2F5E39",
     "#1F3F2E",
     "#8A5A44"},
    {"#222E50",
     "#D98BB2",
     "#FFD5A5",
     "#EFB1C4",
     "#4F5D9B",
     "#34477A",
     {"#7C5BA6", "#4F3F7A", "#2E2A50"},
     "#1B3644",
     "#16283A",
     "#3B2C2E"},
    {"#F3A953",
     "#FCEFD4",
     "#FFF4E0",
     "#FBF0DC",
     "#C07743",
     "#9A5734",
     {"#E6C36A", "#A7A34A", "#6C7A3A"},
     "#5E6B2A",
     "#3F4A1E",
     "#5E2C1F"},
    {"#17707D",
     "#B5E6E0",
     "#F6D8AE",
     "#E2ECE9",
     "#45B5B4",
     "#22929A",
     {"#5B8E7D", "#3E6E5E", "#27473D"},
     "#1B3644",
     "#16283A",
     "#6E3B2A"},
};

// Height of a smooth ridge at x: a few sines with seeded phases.
struct Ridge {
  double base, amp;
  double phase[3];
  double freq[3];
  double At(double x) const {
    return base - amp * (0.55 * std::sin(x * freq[0] + phase[0]) + 0.3 * std::sin(x * freq[1] + phase[1]) +
                         0.15 * std::sin(x * freq[2] + phase[2]));
  }
};

Ridge MakeRidge(Rng& rng, double base, double amp, double roughness) {
  Ridge r{base, amp, {}, {}};
  for (int i = 0; i < 3; ++i) {
    r.phase[i] = rng.Range(0, 2 * PI);
    r.freq[i] = roughness * (0.008 + 0.012 * i) * rng.Range(0.8, 1.3);
  }
  return r;
}

// The area below a ridge down to `bottom`.
Polygon BelowRidge(const Ridge& ridge, double bottom) {
  Polygon p;
  for (int i = 0; i <= 64; ++i) {
    double x = -8 + 528.0 * i / 64;
    p.push_back({x, ridge.At(x)});
  }
  p.push_back({520, bottom});
  p.push_back({-8, bottom});
  return p;
}

// A wavy horizontal line.
struct Wave {
  double y, amp, phase, freq;
  double At(double x) const { return y + amp * std::sin(x * freq + phase); }
};

// The band between two wavy lines. Neighbouring bands share the wave between them, so
// they meet without a gap.
Polygon WavyBand(const Wave& top, const Wave& bottom) {
  Polygon p;
  for (int i = 0; i <= 48; ++i) {
    double x = -8 + 528.0 * i / 48;
    p.push_back({x, top.At(x)});
  }
  for (int i = 48; i >= 0; --i) {
    double x = -8 + 528.0 * i / 48;
    p.push_back({x, bottom.At(x)});
  }
  return p;
}

// Slanted seams across the whole picture, `width` apart on average.
Polygons Strips(Rng& rng, double width) {
  std::vector<double> top, bottom;
  for (double x = -20;; x += width * rng.Range(0.7, 1.3)) {
    const bool last = x >= 532;
    top.push_back(last ? 560 : x);
    bottom.push_back(last ? 560 : x + rng.Range(-0.45, 0.45) * width);
    if (last) break;
  }
  Polygons strips;
  for (size_t i = 0; i + 1 < top.size(); ++i)
    strips.push_back({{top[i], -10}, {top[i + 1], -10}, {bottom[i + 1], 522}, {bottom[i], 522}});
  return strips;
}

// Cuts `area` into patches along seams; patches too small to tap join their left neighbour.
void AddPatchwork(Drawing& drawing, Rng& rng, const Polygons& area, double width,
                  const std::vector<std::string>& colors, int colorOffset) {
  Polygons strips = Strips(rng, width);
  Polygons pending;
  size_t index = static_cast<size_t>(colorOffset);
  auto flush = [&] {
    if (!pending.empty()) drawing.AddPolygons(pending, colors[index++ % colors.size()]);
    pending.clear();
  };
  for (const Polygon& strip : strips) {
    Polygons part = Intersect(area, {strip});
    if (part.empty()) continue;
    if (!pending.empty() && Area(pending) >= 180) flush();
    pending = pending.empty() ? part : Union([&] {
      Polygons all = pending;
      all.insert(all.end(), part.begin(), part.end());
      return all;
    }());
  }
  flush();
}

void AddPine(Drawing& drawing, Vec foot, double height, const Scene& scene, bool dark) {
  const double w = height * 0.42;
  drawing.AddPolygon(RectPolygon(foot.x - w * 0.09, foot.y - height * 0.18, foot.x + w * 0.09, foot.y), scene.trunk);
  for (int tier = 0; tier < 3; ++tier) {
    double bottom = foot.y - height * (0.15 + 0.25 * tier);
    double top = bottom - height * 0.45;
    double half = w * (1.0 - 0.22 * tier);
    drawing.AddPolygon({{foot.x - half, bottom}, {foot.x, top}, {foot.x + half, bottom}},
                       (tier % 2 == 0) == dark ? scene.pineDark : scene.pine);
  }
}

}  // namespace

std::string GenerateLandscape(uint64_t seed) {
  Rng rng(seed);
  const Scene& scene = SCENES[seed % std::size(SCENES)];
  const double horizon = rng.Range(270, 320);
  const Polygons frame = {RectPolygon(0, 0, 512, 512)};

  std::vector<std::string> ramp;
  ramp.reserve(5);
  for (int i = 0; i < 5; ++i) ramp.push_back(Mix(scene.skyTop, scene.skyBottom, i / 4.0));

  // Back to front; each layer is cut by everything nearer before it is drawn.
  Ridge far = MakeRidge(rng, horizon - 70, 55, 1.6);
  Ridge near = MakeRidge(rng, horizon - 25, 35, 1.2);
  Ridge hill1 = MakeRidge(rng, 400, 30, 0.9);
  Ridge hill2 = MakeRidge(rng, 455, 26, 0.8);
  const Vec sun{rng.Range(150, 360), horizon - rng.Range(90, 150)};
  const double sunR = rng.Range(34, 48);

  const Polygon sunDisc = CirclePolygon(sun, sunR);
  const Polygon halo = CirclePolygon(sun, sunR * 1.55);
  Polygons farArea = Intersect({BelowRidge(far, horizon + 2)}, frame);
  Polygons nearArea = Intersect({BelowRidge(near, horizon + 2)}, frame);
  Polygons water = Intersect({RectPolygon(0, horizon, 512, 512)}, frame);
  Polygons hill1Area = Intersect({BelowRidge(hill1, 512)}, frame);
  Polygons hill2Area = Intersect({BelowRidge(hill2, 512)}, frame);

  Drawing drawing;
  // Sky: five wavy bands over and around the sun.
  Polygons cover = nearArea;
  cover.insert(cover.end(), farArea.begin(), farArea.end());
  cover.push_back(halo);
  cover.insert(cover.end(), water.begin(), water.end());
  const double skyStep = horizon / 10;
  auto skyWave = [&](int k) {
    return k == 0 ? Wave{-20, 0, 0, 0} : k == 10 ? Wave{horizon + 2, 0, 0, 0} : Wave{k * skyStep, 6, k * 0.9, 0.018};
  };
  for (int band = 0; band < 10; ++band) {
    Polygon shape = WavyBand(skyWave(band), skyWave(band + 1));
    Polygons area = Difference(Intersect({shape}, frame), cover);
    cover.push_back(shape);
    AddPatchwork(drawing, rng, area, rng.Range(26, 36), {ramp[static_cast<size_t>(band * 5 / 10)]}, 0);
  }
  // Sun: halo, then a warm disc with a radial glow (gradient region).
  Polygons hills = farArea;
  hills.insert(hills.end(), water.begin(), water.end());
  drawing.AddPolygons(Difference({halo}, Union([&] {
                                   Polygons c = hills;
                                   c.push_back(sunDisc);
                                   return c;
                                 }())),
                      Mix(scene.sun, ramp[3], 0.5));
  drawing.AddRadialGradientPath(Drawing::PathData(sunDisc), sun, sunR, {{0, "#FFFDF0"}, {1, scene.sun}});
  // Clouds: a few puffs of three circles.
  const int clouds = rng.Int(3, 5);
  for (int c = 0; c < clouds; ++c) {
    Vec at{rng.Range(60, 450), rng.Range(40, horizon - 140)};
    double r = rng.Range(14, 20);
    Polygons puff = {CirclePolygon(at, r), CirclePolygon(at + Vec{r * 1.1, 4}, r * 0.8),
                     CirclePolygon(at + Vec{-r * 1.1, 5}, r * 0.75)};
    drawing.AddPolygons(Union(puff), scene.cloud);
  }
  // Mountains, far then near, each in two tones along its seams.
  AddPatchwork(drawing, rng, Difference(farArea, nearArea), rng.Range(30, 40),
               {scene.mountainFar, Mix(scene.mountainFar, ramp[3], 0.3)}, 0);
  AddPatchwork(drawing, rng, Difference(nearArea, water), rng.Range(30, 40),
               {scene.mountainNear, Mix(scene.mountainNear, scene.mountainFar, 0.5)}, 1);
  // The lake mirrors the sky ramp in wavy stripes.
  Polygons land = hill1Area;
  const double lakeStep = (512 - horizon) / 9;
  auto lakeWave = [&](int k) {
    return k == 0   ? Wave{horizon, 0, 0, 0}
           : k == 9 ? Wave{542, 0, 0, 0}
                    : Wave{horizon + k * lakeStep, 3, k * 1.3, 0.05};
  };
  for (int band = 0; band < 9; ++band) {
    Polygon shape = WavyBand(lakeWave(band), lakeWave(band + 1));
    Polygons area = Difference(Intersect(Intersect({shape}, water), frame), land);
    land.push_back(shape);
    AddPatchwork(
        drawing, rng, area, rng.Range(32, 44),
        {ramp[static_cast<size_t>(4 - band * 5 / 9)], ramp[static_cast<size_t>(std::max(0, 3 - band * 5 / 9))]}, band);
  }
  // Near hills with pines on them.
  AddPatchwork(drawing, rng, Difference(hill1Area, hill2Area), rng.Range(34, 46), {scene.hill[0], scene.hill[1]}, 0);
  const int pines1 = rng.Int(8, 11);
  for (int i = 0; i < pines1; ++i) {
    double x = rng.Range(20, 492);
    if (hill2.At(x) < hill1.At(x) + 30) continue;
    AddPine(drawing, {x, hill1.At(x) + 6}, rng.Range(46, 66), scene, i % 2 == 0);
  }
  AddPatchwork(drawing, rng, hill2Area, rng.Range(36, 48), {scene.hill[1], scene.hill[2]}, 1);
  const int pines2 = rng.Int(5, 7);
  for (int i = 0; i < pines2; ++i) {
    double x = rng.Range(30, 482);
    AddPine(drawing, {x, hill2.At(x) + 10}, rng.Range(70, 96), scene, i % 2 == 1);
  }
  return drawing.Svg();
}

}  // namespace content
