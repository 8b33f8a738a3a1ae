// Landscape scenes of five kinds (seaside, desert, night skyline, underwater, forest). The
// ground and sky are layers between curves sampled at one shared set of x positions, split
// along the layer's own lines (wave crests, dune strata, rows of foliage) into strips and
// then into pieces at shared x positions, so every border is the same points on both sides;
// the scene's objects are drawn over them.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

// 64 steps of 8 units span the 512-unit picture; the extra sample is the right edge.
constexpr double STEP = 8;  // spacing of the shared x samples
constexpr int SAMPLES = 64 + 1;

using Curve = std::vector<double>;  // y at x = i * STEP

// Adds a second, shorter sine at 0.4 of the amplitude so the line does not look regular. The curve
// can therefore stray up to 1.4 amplitudes from y: 19.6 units for an amplitude of 14.
Curve Wave(Rng& rng, double y, double amplitude, double wavelength) {
  const double phase = rng.Range(0, 2 * PI), phase2 = rng.Range(0, 2 * PI);
  Curve c(SAMPLES);
  for (int i = 0; i < SAMPLES; ++i) {
    const double x = i * STEP;
    c[static_cast<size_t>(i)] = y + amplitude * std::sin(x * 2 * PI / wavelength + phase) +
                                amplitude * 0.4 * std::sin(x * 2 * PI / (wavelength * 0.43) + phase2);
  }
  return c;
}

Curve Flat(double y) { return Curve(SAMPLES, y); }

// The layer between two curves (top above bottom), in strips between `strips` curves
// blended from the two with a ripple, each strip cut into pieces `pieceWidth` samples wide
// (shifted from strip to strip like courses of stone).
void Layer(Drawing& d, Rng& rng, const Curve& top, const Curve& bottom, int strips, int pieceSamples,
           const std::vector<std::string>& colors, double ripple) {
  // Ends up with strips + 1 curves: top, the blended ones between, and bottom. The outer two are
  // stored unchanged, which is what lets the neighbouring layer share the same border points.
  std::vector<Curve> lines{top};
  for (int s = 1; s < strips; ++s) {
    const double t = double(s) / strips;
    Curve c(SAMPLES);
    const double phase = rng.Range(0, 2 * PI), wavelength = rng.Range(90, 180);
    for (int i = 0; i < SAMPLES; ++i) {
      const size_t k = static_cast<size_t>(i);
      const double y = top[k] + (bottom[k] - top[k]) * t;
      // Limits the ripple to 45% of the distance to the nearer outer curve, so a blended line
      // cannot leave the layer: with top 0, bottom 100 and y = 20 it may move by 9. Top must not
      // lie below bottom, as room would turn negative and std::clamp needs its lower limit to be
      // no greater than its upper one.
      const double room = std::min(y - top[k], bottom[k] - y) * 0.45;
      c[k] = y + std::clamp(ripple * std::sin(i * STEP * 2 * PI / wavelength + phase), -room, room);
    }
    lines.push_back(std::move(c));
  }
  lines.push_back(bottom);
  for (int s = 0; s < strips; ++s) {
    const Curve& a = lines[static_cast<size_t>(s)];
    const Curve& b = lines[static_cast<size_t>(s + 1)];
    int start = 0;
    // Moves every other strip by about half a piece: with 12 samples the shifts run 0, 6, 0, 6,
    // and with 7 they run 0, 3, 0, 3.
    const int shift = (s * pieceSamples / 2) % std::max(pieceSamples, 1);
    std::vector<int> cuts{0};
    // Cuts are sample indices rather than x values, so both sides of a cut use the same stored
    // points. The spacing varies by one sample either way, and a cut less than two samples after
    // the previous one is skipped.
    for (int x = shift > 0 ? shift : pieceSamples; x < SAMPLES - 1; x += pieceSamples + rng.Int(-1, 1))
      if (x - cuts.back() >= 2) cuts.push_back(x);
    // Merges a sliver at the right edge into the piece before it: a last cut at 63 is dropped, as
    // only one sample would remain before 64. The first cut at 0 is always kept.
    if (SAMPLES - 1 - cuts.back() < 2 && cuts.size() > 1) cuts.pop_back();
    cuts.push_back(SAMPLES - 1);
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
      start = cuts[c];
      const int end = cuts[c + 1];
      Polygon p;
      // Goes along the upper curve to the right, then back along the lower one, to make a closed
      // outline.
      for (int i = start; i <= end; ++i) p.push_back({i * STEP, a[static_cast<size_t>(i)]});
      for (int i = end; i >= start; --i) p.push_back({i * STEP, b[static_cast<size_t>(i)]});
      // Pieces alternate between a strip's own colour and the next in the list, so strip 1 uses
      // colours 1 and 2. The index wraps at the end; the list must not be empty.
      const std::string& color = colors[(static_cast<size_t>(s) + (c % 2)) % colors.size()];
      d.AddPolygon(p, color);
    }
  }
}

// Both ends are included: n = 5 gives mixes at 0, 0.25, 0.5, 0.75 and 1. A single colour is just
// `from`, which avoids dividing by zero, and n of zero or less gives an empty list.
std::vector<std::string> Ramp(const std::string& from, const std::string& to, int n) {
  std::vector<std::string> out;
  out.reserve(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i) out.push_back(Mix(from, to, n > 1 ? double(i) / (n - 1) : 0));
  return out;
}

// The rays start at 1.15 r, just outside the halo's 1.1 r, so they stay separate shapes. The halo
// has to come before the core, which covers all but a thin ring of it.
void Sun(Drawing& d, Vec c, double r, const std::string& core, const std::string& halo, int rays) {
  for (int i = 0; i < rays; ++i) {
    const double a = 2 * PI * i / rays;
    d.AddPolygon({Polar(c, r * 1.15, a - 0.12), Polar(c, r * 1.7, a), Polar(c, r * 1.15, a + 0.12)}, halo);
  }
  d.AddCircle(c, r * 1.1, halo);
  d.AddCircle(c, r, core);
}

// `at` is the middle of the hull's top edge, and everything scales with s. The sails stand 2 * s
// to either side of it, leaving a narrow gap between them.
void Boat(Drawing& d, Vec at, double s) {
  d.AddPolygon(
      {{at.x - 40 * s, at.y}, {at.x + 40 * s, at.y}, {at.x + 28 * s, at.y + 16 * s}, {at.x - 28 * s, at.y + 16 * s}},
      "#8A4B2E");
  d.AddPolygon({{at.x - 2 * s, at.y - 2 * s}, {at.x - 2 * s, at.y - 70 * s}, {at.x - 36 * s, at.y - 4 * s}}, "#F2EBD9");
  d.AddPolygon({{at.x + 2 * s, at.y - 4 * s}, {at.x + 2 * s, at.y - 58 * s}, {at.x + 30 * s, at.y - 6 * s}}, "#D9534F");
}

void Cactus(Drawing& d, Vec base, double h, const std::string& green, const std::string& dark) {
  // w is half the trunk's width. The sides stop w short of the full height and a half circle of
  // radius w makes up the rest, so the top is exactly h above the base.
  const double w = h * 0.16;
  d.AddPath("M" + Num(base.x - w) + " " + Num(base.y) + "V" + Num(base.y - h + w) + "A" + Num(w) + " " + Num(w) +
                " 0 0 1 " + Num(base.x + w) + " " + Num(base.y - h + w) + "V" + Num(base.y) + "Z",
            green);
  // The side's sign mirrors one arm outline to the left and right; the arms leave the trunk at
  // different heights, 0.55 and 0.68 of h.
  for (int side : {-1, 1}) {
    const double y = base.y - h * (side < 0 ? 0.55 : 0.68), x = base.x + side * w;
    const double ax = x + side * w * 2.2;
    d.AddPolygon({{x, y},
                  {ax, y},
                  {ax, y - h * 0.25},
                  {ax + side * w * 0.9, y - h * 0.25},
                  {ax + side * w * 0.9, y + w * 0.9},
                  {x, y + w * 0.9}},
                 dark);
  }
}

void Fish(Drawing& d, Rng& rng, Vec c, double s, const std::string& body, const std::string& fin) {
  // dir is the way the fish faces: the tail is placed against it and the eye along it. The tail's
  // point lies inside the body, 26 against a half-length of 30, so the body drawn next covers the
  // join.
  const double dir = rng.Chance(0.5) ? 1 : -1;
  d.AddPolygon({{c.x - dir * 26 * s, c.y}, {c.x - dir * 44 * s, c.y - 14 * s}, {c.x - dir * 44 * s, c.y + 14 * s}},
               fin);
  d.AddPath("M" + Num(c.x - 30 * s) + " " + Num(c.y) + "A" + Num(30 * s) + " " + Num(15 * s) + " 0 1 1 " +
                Num(c.x + 30 * s) + " " + Num(c.y) + "A" + Num(30 * s) + " " + Num(15 * s) + " 0 1 1 " +
                Num(c.x - 30 * s) + " " + Num(c.y) + "Z",
            body);
  d.AddPolygon({{c.x - 4 * s, c.y - 14 * s}, {c.x + 8 * s, c.y - 24 * s}, {c.x + 14 * s, c.y - 12 * s}}, fin);
  d.AddCircle({c.x + dir * 18 * s, c.y - 3 * s}, 3.5 * s, "#F7F3E8");
}

void Pine(Drawing& d, Vec base, double h, const std::string& green, const std::string& dark, const std::string& trunk) {
  d.AddPolygon(RectPolygon(base.x - h * 0.05, base.y - h * 0.18, base.x + h * 0.05, base.y), trunk);
  for (int tier = 0; tier < 3; ++tier) {
    const double y0 = base.y - h * (0.15 + tier * 0.26), y1 = y0 - h * 0.42, w = h * (0.34 - tier * 0.08);
    d.AddPolygon({{base.x - w, y0}, {base.x + w, y0}, {base.x, y1}}, tier % 2 ? dark : green);
  }
}

std::string Seaside(Rng& rng) {
  Drawing d;
  const double horizon = rng.Range(220, 270), shore = rng.Range(390, 430);
  // Each border is one curve, shared by the layers on both sides.
  const Curve sea = Wave(rng, horizon, 2, 300), beach = Wave(rng, shore, 8, 160);
  Layer(d, rng, Flat(0), sea, 5, 12, Ramp("#F6C28B", "#9FD3E8", 5), 6);
  // Comes between sky and sea so that the water covers low rays: these reach up to 1.7 * 40 = 68
  // units from a centre that may be only 50 above the horizon.
  Sun(d, {rng.Range(110, 400), horizon - rng.Range(50, 110)}, rng.Range(28, 40), "#FFE08A", "#FFB85C", 14);
  Layer(d, rng, sea, beach, 7, 6, {"#2E7FB8", "#3A93C9", "#5AAAD6", "#2A6FA3"}, 9);
  Layer(d, rng, beach, Flat(512), 3, 7, {"#F1D9A7", "#E6C68A", "#D9B377"}, 6);
  Boat(d, {rng.Range(130, 380), horizon + rng.Range(50, 90)}, rng.Range(0.8, 1.2));
  return d.Svg();
}

std::string Desert(Rng& rng) {
  Drawing d;
  const double horizon = rng.Range(240, 290);
  Curve top = Wave(rng, horizon, 14, 380);
  Layer(d, rng, Flat(0), top, 5, 10, Ramp("#FBE3B8", "#E8956B", 5), 8);
  Sun(d, {rng.Range(120, 390), rng.Range(80, 140)}, rng.Range(32, 44), "#FFF1B5", "#FFD27A", 12);
  const std::vector<std::vector<std::string>> dunes = {
      {"#E9B77A", "#DDA766"}, {"#D9985A", "#CC8A4E"}, {"#C77B43", "#B86E3B"}, {"#A85F33", "#9A552E"}};
  for (size_t i = 0; i < dunes.size(); ++i) {
    Curve bottom = i + 1 == dunes.size() ? Flat(512)
                                         : Wave(rng, horizon + 60.0 * double(i + 1), 22, rng.Range(220, 420));
    // Neighbouring waves can come close or cross, since each strays up to 1.4 times its amplitude
    // while they are 60 apart. Holding the lower one at least 12 units down keeps the curves in
    // the order Layer needs.
    for (size_t k = 0; k < bottom.size(); ++k) bottom[k] = std::max(bottom[k], top[k] + 12);
    Layer(d, rng, top, bottom, 3, 9, dunes[i], 5);
    // The adjusted curve becomes the next dune's top, so the two share their border.
    top = bottom;
  }
  for (int i = 0; i < 3; ++i)
    Cactus(d, {rng.Range(40, 470), rng.Range(390, 480)}, rng.Range(70, 120), "#5E8C4A", "#4C7A3C");
  return d.Svg();
}

std::string Skyline(Rng& rng) {
  Drawing d;
  const double ground = rng.Range(360, 400);
  Layer(d, rng, Flat(0), Flat(ground), 6, 10, Ramp("#1B2140", "#4B3B6B", 6), 5);
  d.AddCircle({rng.Range(80, 430), rng.Range(60, 120)}, 30, "#F4F1D0");
  for (int i = 0; i < 14; ++i) {
    // Each star is a wide and a tall thin diamond crossed at c, kept at least 150 units above the
    // ground line.
    const Vec c{rng.Range(10, 500), rng.Range(10, ground - 150)};
    d.AddPolygon({{c.x - 6, c.y}, {c.x, c.y - 2}, {c.x + 6, c.y}, {c.x, c.y + 2}}, "#FFE9A8");
    d.AddPolygon({{c.x - 2, c.y}, {c.x, c.y - 7}, {c.x + 2, c.y}, {c.x, c.y + 7}}, "#FFE9A8");
  }
  const std::vector<std::string> walls = {"#2F3559", "#3A4170", "#454D80", "#2A2E4E"};
  // Starts left of the picture so that no gap shows at the left edge; buildings then follow at
  // gaps of 2 to 10 units until the right edge is passed.
  double x = -10;
  while (x < 512) {
    const double w = rng.Range(40, 80), h = rng.Range(90, 250);
    const std::string& wall = walls[static_cast<size_t>(rng.Int(0, 3))];
    d.AddPolygon(RectPolygon(x, ground - h, x + w, ground), wall);
    // Windows of 8 by 12 sit on a grid of 16 by 22, and the loop limits keep a margin to the
    // walls. A building 40 wide gets columns at 8 and 24; about 55% of the places hold a lit
    // window.
    for (double wy = ground - h + 12; wy + 12 < ground - 6; wy += 22)
      for (double wx = x + 8; wx + 10 < x + w - 4; wx += 16)
        if (rng.Chance(0.55))
          d.AddPolygon(RectPolygon(wx, wy, wx + 8, wy + 12), rng.Chance(0.7) ? "#FFD36B" : "#F7A84A");
    x += w + rng.Range(2, 10);
  }
  Layer(d, rng, Flat(ground), Flat(512), 5, 8, {"#1E2A4A", "#26355C", "#31416D"}, 4);
  return d.Svg();
}

std::string Underwater(Rng& rng) {
  Drawing d;
  const double floor = rng.Range(400, 440);
  const Curve bed = Wave(rng, floor, 12, 260);
  Layer(d, rng, Flat(0), bed, 8, 9, Ramp("#7FD3E6", "#1F5E8C", 8), 10);
  Layer(d, rng, bed, Flat(512), 3, 7, {"#E3CFA0", "#D4BC87", "#C7AD78"}, 5);
  for (int i = 0; i < 7; ++i) {
    const double x = rng.Range(20, 490), h = rng.Range(80, 180);
    Polygon weed;
    // Goes up the left side and back down the right with the same sway at each height, so the weed
    // stays 10 units wide as it bends.
    for (int k = 0; k <= 10; ++k) weed.push_back({x + 7 * std::sin(k * 0.9) - 5, floor + 10 - h * k / 10});
    for (int k = 10; k >= 0; --k) weed.push_back({x + 7 * std::sin(k * 0.9) + 5, floor + 10 - h * k / 10});
    d.AddPolygon(weed, i % 2 ? "#3F9E5A" : "#2F7D47");
  }
  const std::vector<std::pair<std::string, std::string>> fish = {
      {"#F59B42", "#E0672A"}, {"#F5D142", "#D9A520"}, {"#E86AA6", "#C44C88"}, {"#6AD1E8", "#3AA0C4"}};
  for (int i = 0; i < 6; ++i) {
    // Six fish share four colour pairs, so the last two repeat the first two.
    const auto& [body, fin] = fish[static_cast<size_t>(i) % fish.size()];
    Fish(d, rng, {rng.Range(60, 450), rng.Range(70, floor - 70)}, rng.Range(0.7, 1.2), body, fin);
  }
  for (int i = 0; i < 10; ++i) d.AddCircle({rng.Range(20, 490), rng.Range(20, 380)}, rng.Range(4, 9), "#D8F3F8");
  return d.Svg();
}

std::string Forest(Rng& rng) {
  Drawing d;
  const double hills = rng.Range(200, 240);
  Curve top = Wave(rng, hills, 10, 300);
  Layer(d, rng, Flat(0), top, 4, 12, Ramp("#FCE7C8", "#A9D6E5", 4), 6);
  Sun(d, {rng.Range(100, 410), rng.Range(60, 110)}, 30, "#FFF4C2", "#FFD98A", 10);
  const std::vector<std::vector<std::string>> layers = {
      {"#9BBF8A", "#8CB27A"}, {"#6E9E5E", "#5F8F50"}, {"#4E7F44", "#436F3A"}};
  for (size_t i = 0; i < layers.size(); ++i) {
    Curve bottom = i + 1 == layers.size() ? Flat(512)
                                          : Wave(rng, hills + 90.0 * double(i + 1), 16, rng.Range(200, 360));
    // Keeps each layer at least 14 units deep at every sample, for the same reason as in the
    // dunes.
    for (size_t k = 0; k < bottom.size(); ++k) bottom[k] = std::max(bottom[k], top[k] + 14);
    Layer(d, rng, top, bottom, 3, 8, layers[i], 6);
    // A row of pines along the top of the layer, nearer rows taller.
    const double h = 60 + 45 * double(i);
    // Each tree's foot is 18 units below the curve at the nearest sample to its left: x = 100
    // falls to sample 12. The clamp keeps the index inside the curve. Because the row is drawn
    // before the next layer, nearer ground covers whatever reaches into it.
    for (double x = rng.Range(0, 30); x < 512; x += rng.Range(40, 70) + 10 * double(i))
      Pine(d, {x, top[static_cast<size_t>(std::clamp(x / STEP, 0.0, double(SAMPLES - 1)))] + 18}, h, "#2F6B3A",
           "#245A2F", "#6B4A2E");
    top = bottom;
  }
  return d.Svg();
}

}  // namespace

// The kind depends on the seed alone, so consecutive seeds cycle through the table: seed 7 gives
// index 2, the skyline. Reordering the table changes which scene a seed produces, and the modulus
// has to match its length. The chosen function takes all its random values from the Rng passed by
// reference.
std::string GenerateScene(uint64_t seed) {
  Rng rng(seed * 40503 + 9);
  static const std::function<std::string(Rng&)> kinds[] = {Seaside, Desert, Skyline, Underwater, Forest};
  return kinds[seed % 5](rng);
}

}  // namespace content
