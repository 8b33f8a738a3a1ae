// Stained glass: Voronoi cells of scattered points, each coloured from a large motif
// sampled at the cell's centre, so the glass shows a picture (rose window, bloom, waves,
// sunburst) through its lead lines.
#include <algorithm>
#include <cmath>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

// Index into a colour list of `count` entries for a point of the picture.
using Motif = int (*)(Vec p, int count, double phase);

int RoseWindow(Vec p, int count, double phase) {
  Vec d = p - Vec{256, 256};
  double r = d.Length(), a = std::atan2(d.y, d.x) + phase;
  int ring = static_cast<int>(r / 46);
  int sector = static_cast<int>(std::floor((a + PI) / (2 * PI) * 12));
  double petal = std::cos(6 * a);
  if (r < 40) return 0;
  if (r < 150 && r < 90 + 60 * petal) return 1 + (ring % 2);
  return (3 + ring + (sector % 2) * 2) % count;
}

int Bloom(Vec p, int count, double phase) {
  Vec d = p - Vec{256, 236};
  double r = d.Length(), a = std::atan2(d.y, d.x);
  double edge = 150 + 40 * std::cos(5 * a + phase);
  if (r < 38) return 0;
  if (r < edge) return 1 + static_cast<int>(r / 60) % 3;
  if (p.y > 420) return 4 + static_cast<int>(p.x / 90) % 2;     // ground
  return 6 + std::min(count - 7, static_cast<int>(p.y / 110));  // sky in bands
}

int Waves(Vec p, int count, double phase) {
  double v = p.y / 512 * (count - 1) + 1.2 * std::sin(p.x / 60 + phase) + 0.6 * std::sin(p.x / 23 + p.y / 40);
  return std::clamp(static_cast<int>(v), 0, count - 1);
}

int Sunburst(Vec p, int count, double phase) {
  Vec d = p - Vec{256, 330};
  double r = d.Length(), a = std::atan2(d.y, d.x) + phase;
  if (r < 70) return 0;
  int ray = static_cast<int>(std::floor((a + PI) / (2 * PI) * 16));
  return 1 + (ray % 2) * 3 + std::min(2, static_cast<int>(r / 110)) % std::max(1, count - 4);
}

}  // namespace

std::string GenerateStainedGlass(uint64_t seed) {
  Rng rng(seed);
  const auto& schemes = Schemes();
  const Scheme& scheme = schemes[(seed * 7 + 3) % schemes.size()];
  // Glass reads best with strong colours: drop the palest entry of the scheme.
  std::vector<std::string> colors(scheme.colors.begin() + 1,
                                  scheme.colors.begin() + std::min<size_t>(11, scheme.colors.size()));
  const Motif motifs[] = {RoseWindow, Bloom, Waves, Sunburst};
  const Motif motif = motifs[seed % 4];
  const double phase = rng.Range(0, 2 * PI);
  // Fewer, larger panes or many small ones, 300 to about 1100 cells.
  const double spacing = rng.Range(13.5, 24);
  std::vector<Vec> sites = ScatterPoints(rng, 0, 0, 512, 512, spacing, 1500);
  Polygons cells = VoronoiCells(sites, RectPolygon(0, 0, 512, 512));
  Drawing drawing;
  const int count = static_cast<int>(colors.size());
  for (const Polygon& cell : cells) {
    if (cell.size() < 3) continue;
    const int index = std::clamp(motif(Centroid(cell), count, phase), 0, count - 1);
    // A slight shade variation per pane, as in hand-made glass, from a small fixed set.
    const double tone = rng.Chance(0.35) ? 0.16 : 0.0;
    drawing.AddPolygon(cell, Shade(colors[static_cast<size_t>(index)], tone));
  }
  return drawing.Svg();
}

}  // namespace content
