#pragma once
// A synthetic artwork laid out as the game's artworks are, at any number of regions.
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace bench {

// Regions as jittered cells of a grid of closed cubic outlines, each followed by a magenta
// label marker inside it; one region in ten has a gradient. Outlines again as line art.
inline std::string GameLayoutArtwork(int regions) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(regions))));
  const float cell = 512.0f / side;
  std::ostringstream defs, colour, lines;
  for (int i = 0; i < regions; ++i) {
    const float cx = (i % side + 0.5f) * cell, cy = (i / side + 0.5f) * cell, r = cell * 0.48f;
    std::ostringstream d;
    const int n = 6;
    auto at = [&](float a, float radius) { return std::pair{cx + std::cos(a) * radius, cy + std::sin(a) * radius}; };
    const auto start = at(0, r);
    d << "M" << start.first << " " << start.second;
    for (int k = 0; k < n; ++k) {
      const float a0 = 6.2831853f * k / n, a1 = 6.2831853f * (k + 1) / n;
      const auto c1 = at(a0 + (a1 - a0) / 3, r * (0.9f + 0.2f * u(rng)));
      const auto c2 = at(a0 + 2 * (a1 - a0) / 3, r * (0.9f + 0.2f * u(rng)));
      const auto e = k + 1 == n ? start : at(a1, r);
      d << " C" << c1.first << " " << c1.second << " " << c2.first << " " << c2.second << " " << e.first << " "
        << e.second;
    }
    d << " Z";
    std::string fill;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", 40 + i % 7 * 30, 60 + i % 5 * 40, 50 + i % 3 * 70);
    if (i % 10 == 0) {
      defs << "<linearGradient id=\"g" << i << "\"><stop offset=\"0\" stop-color=\"" << hex
           << "\"/><stop offset=\"1\" stop-color=\"#ffffff\"/></linearGradient>";
      fill = "url(#g" + std::to_string(i) + ")";
    } else {
      fill = hex;
    }
    colour << "<path fill=\"" << fill << "\" d=\"" << d.str() << "\"/>\n"
           << "<rect fill=\"#ff00ff\" x=\"" << cx - r * 0.3f << "\" y=\"" << cy - r * 0.3f << "\" width=\"" << r * 0.6f
           << "\" height=\"" << r * 0.6f << "\"/>\n";
    lines << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"" << d.str()
          << "\"/>\n";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"><defs>" + defs.str() + "</defs><g>\n" +
         colour.str() + "</g><g><g>\n" + lines.str() + "</g></g></svg>\n";
}

}  // namespace bench
