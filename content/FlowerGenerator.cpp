// Bouquets: flowers of several kinds (daisies with two rings of petals, cup-shaped tulips,
// roses of layered petals, five-petal blossoms) on curved stems with leaves, standing in a
// vase over a background of soft cells.
#include <algorithm>
#include <cmath>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

std::string S(Vec v) { return Num(v.x) + " " + Num(v.y); }

// A pointed petal or leaf from `base` to `tip`, `width` across at its widest.
std::string Blade(Vec base, Vec tip, double width, double belly = 0.45) {
  const Vec along = tip - base;
  const double length = std::max(along.Length(), 0.01);
  const Vec dir = along * (1 / length), side{-dir.y, dir.x};
  const Vec c1 = base + dir * (length * belly) + side * width, c2 = base + dir * (length * belly) - side * width;
  return "M" + S(base) + "Q" + S(c1) + " " + S(tip) + "Q" + S(c2) + " " + S(base) + "Z";
}

// A rounded petal: a blade with a blunt tip.
std::string RoundPetal(Vec base, double angle, double length, double width) {
  const Vec dir{std::cos(angle), std::sin(angle)}, side{-dir.y, dir.x};
  const Vec tip = base + dir * length;
  const Vec a = base + dir * (length * 0.5) + side * width, b = tip + side * (width * 0.7);
  const Vec c = tip - side * (width * 0.7), d = base + dir * (length * 0.5) - side * width;
  return "M" + S(base) + "C" + S(a) + " " + S(b) + " " + S(tip) + "C" + S(c) + " " + S(d) + " " + S(base) + "Z";
}

// A stem as a band along a quadratic curve from `from` to `to`.
Polygon Stem(Vec from, Vec bend, Vec to, double width) {
  Polygon left, right;
  constexpr int STEPS = 24;
  for (int i = 0; i <= STEPS; ++i) {
    const double t = double(i) / STEPS;
    const Vec p = from * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + to * (t * t);
    const Vec d = (bend - from) * (2 * (1 - t)) + (to - bend) * (2 * t);
    const double l = std::max(d.Length(), 0.01);
    const Vec n{-d.y / l, d.x / l};
    const double w = width * (1 - 0.4 * t);
    left.push_back(p + n * w);
    right.push_back(p - n * w);
  }
  std::reverse(right.begin(), right.end());
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

struct Palette {
  std::vector<std::string> blooms;  ///< flower colours, light to dark pairs
  std::string leaf, leafDark, stem, centre, vase, vaseBand;
  std::vector<std::string> background;
};

void Daisy(Drawing& d, Rng& rng, Vec c, double r, const std::string& outer, const std::string& inner,
           const std::string& centre) {
  const int n = rng.Int(10, 14);
  const double turn = rng.Range(0, PI);
  for (int i = 0; i < n; ++i) d.AddPath(RoundPetal(c, turn + 2 * PI * i / n, r, r * PI / n * 0.9), outer);
  for (int i = 0; i < n; ++i)
    d.AddPath(RoundPetal(c, turn + 2 * PI * (i + 0.5) / n, r * 0.62, r * PI / n * 0.6), inner);
  d.AddCircle(c, r * 0.28, centre);
  d.AddCircle(c, r * 0.13, Shade(centre, -0.3));
}

void Blossom(Drawing& d, Rng& rng, Vec c, double r, const std::string& petal, const std::string& inner,
             const std::string& centre) {
  const int n = 5;
  const double turn = rng.Range(0, PI);
  for (int i = 0; i < n; ++i) {
    const double a = turn + 2 * PI * i / n;
    d.AddCircle(Polar(c, r * 0.55, a), r * 0.48, petal);
  }
  for (int i = 0; i < n; ++i) d.AddPath(Blade(c, Polar(c, r * 0.7, turn + 2 * PI * i / n), r * 0.16), inner);
  d.AddCircle(c, r * 0.22, centre);
}

void Rose(Drawing& d, Rng& rng, Vec c, double r, const std::string& light, const std::string& dark) {
  d.AddCircle(c, r, dark);
  // Crescent petals spiralling inwards, each a disc over the one before.
  double radius = r * 0.86, angle = rng.Range(0, 2 * PI);
  for (int i = 0; i < 9 && radius > r * 0.12; ++i) {
    const Vec at = Polar(c, r - radius - r * 0.05, angle);
    d.AddCircle(at, radius, i % 2 ? dark : light);
    radius *= 0.8;
    angle += 2.2;
  }
}

void Tulip(Drawing& d, Vec c, double r, const std::string& light, const std::string& dark) {
  const Vec base{c.x, c.y + r * 0.8};
  d.AddPath(Blade(base, {c.x - r * 0.75, c.y - r * 0.8}, r * 0.45, 0.55), dark);
  d.AddPath(Blade(base, {c.x + r * 0.75, c.y - r * 0.8}, r * 0.45, 0.55), dark);
  d.AddPath(Blade(base, {c.x, c.y - r * 1.0}, r * 0.55, 0.5), light);
}

}  // namespace

std::string GenerateBouquet(uint64_t seed) {
  Rng rng(seed * 6151 + 17);
  const Scheme& scheme = Schemes()[(seed * 7 + 4) % Schemes().size()];
  Palette p;
  p.blooms = scheme.colors;
  p.leaf = "#5E9E4A";
  p.leafDark = "#3C7134";
  p.stem = "#4F8A3C";
  p.centre = "#E8B43A";
  p.vase = rng.Chance(0.5) ? "#5C7FB8" : "#B8755C";
  p.vaseBand = Shade(p.vase, 0.35);
  p.background = {Shade(scheme.colors[0], 0.55), Shade(scheme.colors[1 % scheme.colors.size()], 0.6),
                  Shade(scheme.colors[2 % scheme.colors.size()], 0.65)};

  Drawing d;
  d.AddPath("M0 0H512V512H0Z", p.background[0]);
  // Soft cells over the background, fewer and larger where the flowers are.
  const auto sites = ScatterPoints(rng, 0, 0, 512, 512, rng.Range(44, 60), 400);
  const Polygons cells = VoronoiCells(sites, RectPolygon(0, 0, 512, 512));
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].size() >= 3) d.AddPolygon(cells[i], p.background[i % p.background.size()]);
  // A table edge under the vase.
  d.AddPolygon(RectPolygon(0, 452, 512, 512), Shade(p.vase, -0.25));

  const Vec neck{256, 360};
  const int flowers = rng.Int(7, 10);
  struct Head {
    Vec at;
    double r;
    int kind;
  };
  std::vector<Head> heads;
  for (int i = 0; i < flowers; ++i) {
    // Alternate heads stand higher and lower, so the bouquet fills out like a dome.
    const double a = -PI / 2 + (i - (flowers - 1) / 2.0) * rng.Range(0.2, 0.26);
    const double reach = (i % 2 ? rng.Range(150, 185) : rng.Range(215, 250)) - std::abs(i - (flowers - 1) / 2.0) * 8;
    heads.push_back({Polar(neck, reach, a), rng.Range(42, 58), rng.Int(0, 3)});
  }
  // Stems and leaves first, so the heads lie over them.
  for (const Head& h : heads) {
    const Vec bend{(neck.x + h.at.x) / 2 + rng.Range(-30, 30), (neck.y + h.at.y) / 2};
    d.AddPolygon(Stem(neck, bend, h.at, 4.5), p.stem);
    if (rng.Chance(0.8)) {
      const Vec leafBase = bend;
      const double side = h.at.x < neck.x ? -1 : 1;
      d.AddPath(Blade(leafBase, leafBase + Vec{side * rng.Range(40, 60), rng.Range(-30, 10)}, 13), p.leaf);
      d.AddPath(Blade(leafBase, leafBase + Vec{side * rng.Range(20, 30), rng.Range(-6, 4)}, 4), p.leafDark);
    }
  }
  const size_t n = p.blooms.size();
  for (size_t i = 0; i < heads.size(); ++i) {
    const Head& h = heads[i];
    const std::string& light = p.blooms[(i * 2 + 1) % n];
    const std::string& dark = p.blooms[(i * 2 + 2) % n];
    switch (h.kind) {
      case 0:
        Daisy(d, rng, h.at, h.r, light, dark, p.centre);
        break;
      case 1:
        Blossom(d, rng, h.at, h.r, light, dark, p.centre);
        break;
      case 2:
        Rose(d, rng, h.at, h.r, light, dark);
        break;
      default:
        Tulip(d, h.at, h.r, light, dark);
        break;
    }
  }
  // The vase: a body, a rim and two bands.
  d.AddPath("M206 350C170 400 180 450 200 470H312C332 450 342 400 306 350Z", p.vase);
  d.AddPath("M190 395H322C325 405 326 413 326 420H186C186 413 187 405 190 395Z", p.vaseBand);
  d.AddPath("M196 440H316C314 447 312 452 309 456H203C200 452 198 447 196 440Z", p.vaseBand);
  d.AddPath("M196 338H316V356H196Z", Shade(p.vase, -0.2));
  return d.Svg();
}

}  // namespace content
