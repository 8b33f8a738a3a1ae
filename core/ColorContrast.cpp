/*
 * Measures colours in two ways: luminance ratios decide whether black or white reads better on a
 * background, while the largest channel difference decides whether a highlight could pass for a
 * palette colour. The highlight search tries the preferred colour, then greys, then six tints, and
 * keeps the farthest candidate so far. Nothing is stored between calls.
 */
#include "core/ColorContrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Color;

namespace {
float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// An empty palette gives the largest float, so HighlightFor then returns the preferred colour at
// once.
float NearestDistance(const std::vector<Color>& palette, Color c) {
  float nearest = std::numeric_limits<float>::max();
  for (const Color& p : palette) nearest = std::min(nearest, ColorContrast::ChannelDistance(p, c));
  return nearest;
}
}  // namespace

float ColorContrast::Luminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ColorContrast::Ratio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ColorContrast::ReadableOn(Color background) {
  return Ratio(background, Color::Black()) >= Ratio(background, Color::White()) ? Color::Black() : Color::White();
}

float ColorContrast::ChannelDistance(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

Color ColorContrast::HighlightFor(const std::vector<Color>& palette, Color preferred) {
  if (NearestDistance(palette, preferred) >= MIN_HIGHLIGHT_DISTANCE) return preferred;
  Color best = preferred;
  float bestDistance = NearestDistance(palette, preferred);
  auto consider = [&](Color candidate) {
    const float d = NearestDistance(palette, candidate);
    // The small margin makes ties go to the earlier candidate, which among greys is the one nearer
    // the start.
    if (d > bestDistance + 1e-6f) {
      best = candidate;
      bestDistance = d;
    }
  };
  // Greys first, nearest the preferred one first, one 8-bit level at a time.
  const int home = static_cast<int>(std::lround(preferred.r * 255));
  // Only the red channel sets the start; from a red of 0 to 1, 255 steps reach the whole range.
  // The limits let levels 115 to 216 through.
  for (int step = 1; step <= 255; ++step)
    for (int level : {home - step, home + step}) {
      const float v = static_cast<float>(level) / 255.0f;
      if (v >= HIGHLIGHT_DARKEST && v <= HIGHLIGHT_LIGHTEST) consider({v, v, v, 1});
    }
  if (bestDistance >= MIN_HIGHLIGHT_DISTANCE) return best;
  // A palette full of greys: a soft tint stands apart from all of them.
  for (const Color& tint :
       {Color{0.80f, 0.72f, 0.93f, 1}, Color{0.70f, 0.84f, 0.95f, 1}, Color{0.72f, 0.90f, 0.80f, 1},
        Color{0.95f, 0.80f, 0.68f, 1}, Color{0.93f, 0.74f, 0.85f, 1}, Color{0.90f, 0.86f, 0.64f, 1}})
    consider(tint);
  return best;
}
