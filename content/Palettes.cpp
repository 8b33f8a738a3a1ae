/*
 * Holds a fixed table of colour schemes and does arithmetic on "#RRGGBB" strings. Callers take a
 * scheme by index or by name, then derive further colours from its entries. Both blending
 * functions parse the text into three channels, interpolate in floating point and format the
 * result again. That last step is shared, so blended colours are rounded, clamped and kept off the
 * reserved values in one place.
 */
#include "content/Palettes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content {

// The table is built on the first call and lives until exit, so references to it stay valid.
// Generators index it by seed modulo its size: adding or reordering schemes gives existing seeds
// other colours.
const std::vector<Scheme>& Schemes() {
  static const std::vector<Scheme> schemes = {
      {"sunset",
       {"#FFE3B3", "#FFC482", "#FF9F68", "#F76F6F", "#D94F70", "#A23E72", "#6B3A78", "#3F3D7A", "#FFD35C", "#F2A541",
        "#2E4A7D", "#8AC6D0"}},
      {"ocean",
       {"#E0F4F1", "#B5E6E0", "#7FD1CB", "#45B5B4", "#22929A", "#17707D", "#16505E", "#1B3644", "#F6D8AE", "#F4A259",
        "#FFEEDB", "#5B8E7D"}},
      {"forest",
       {"#EEF5DB", "#C7E59F", "#9BCB6C", "#6FA84F", "#4A8040", "#2F5E39", "#1F3F2E", "#D9B26F", "#B5835A", "#8A5A44",
        "#F2E3BC", "#E8A87C"}},
      {"jewel",
       {"#F9D56E", "#F3A953", "#E8505B", "#C4304F", "#8E2C5C", "#14B1AB", "#0E7C86", "#2A4D8F", "#3B2C6E", "#F7EBD3",
        "#9ED9C4", "#F28C8C", "#5C2A4F", "#B9D36C"}},
      {"pastel",
       {"#FDE2E4", "#FAD2E1", "#E2ECE9", "#BEE1E6", "#CDDAFD", "#DFE7FD", "#F0EFEB", "#FFD6A5", "#CAFFBF", "#9BF6FF",
        "#A0C4FF", "#BDB2FF", "#FFC6FF", "#FDFFB6"}},
      {"autumn",
       {"#FCEFD4", "#F8D49A", "#F1A94E", "#E07A2E", "#C4501B", "#8E3B1E", "#5E2C1F", "#E6C36A", "#A7A34A", "#6C7A3A",
        "#D98C6A", "#F4E3C1"}},
      {"lagoon",
       {"#FFF4E0", "#FFD7A8", "#FFB37B", "#FF8C61", "#CE6A85", "#985277", "#5C374C", "#7AE0C8", "#35B8A6", "#1C8A8A",
        "#0B5D6B", "#C9F1E6"}},
      {"berry",
       {"#FBE4EC", "#F5B8CF", "#EE86AC", "#D85A8C", "#B23A72", "#7F2A5E", "#4F1F4A", "#C9B6E4", "#9B84CF", "#6D5BA8",
        "#F7D488", "#A7D8DE"}},
      {"nordic",
       {"#ECEFF4", "#D8DEE9", "#A9BCD0", "#81A1C1", "#5E81AC", "#4C566A", "#3B4252", "#BF616A", "#D08770", "#EBCB8B",
        "#A3BE8C", "#B48EAD"}},
      {"desert",
       {"#FBF0DC", "#F3D9AE", "#E8BD7E", "#D99A5B", "#C07743", "#9A5734", "#6E3B2A", "#87B6A7", "#5B8C85", "#E9C46A",
        "#F4A261", "#2A6F73"}},
      {"meadow",
       {"#FFF8D6", "#FFE58F", "#FFC857", "#F39237", "#E9724C", "#C5283D", "#7BC950", "#4DA167", "#3BC14A", "#2E8B57",
        "#A8E0FF", "#5DADE2", "#8E6C8A", "#F6B8D1"}},
      {"dusk",
       {"#F7D6E0", "#EFB1C4", "#D98BB2", "#B06AB3", "#7C5BA6", "#4F5D9B", "#34477A", "#222E50", "#FFD5A5", "#FFB077",
        "#F08A5D", "#B83B5E"}},
  };
  return schemes;
}

// The match is exact, including case.
const Scheme& SchemeNamed(const std::string& name) {
  for (const Scheme& s : Schemes())
    if (s.name == name) return s;
  return Schemes().front();
}

namespace {
// Expects a leading "#" and six hex digits, which it does not check; channel i starts at character
// 1 + 2 * i.
void Parse(const std::string& hex, int rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<int>(std::strtol(hex.substr(1 + 2 * i, 2).c_str(), nullptr, 16));
}
std::string Format(const double rgb[3]) {
  // Exactly "#", six digits and the terminating zero.
  char buffer[8];
  int v[3];
  for (int i = 0; i < 3; ++i) v[i] = std::clamp(static_cast<int>(std::lround(rgb[i])), 0, 255);
  // Keep clear of the reserved colours: pure black, pure white and magenta.
  if (v[0] == 255 && v[1] == 255 && v[2] == 255) v[2] = 254;
  // A change of one step in one channel is enough: black becomes #000001.
  if (v[0] == 0 && v[1] == 0 && v[2] == 0) v[2] = 1;
  if (v[0] == 255 && v[1] == 0 && v[2] == 255) v[1] = 1;
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", v[0], v[1], v[2]);
  return buffer;
}
}  // namespace

std::string Shade(const std::string& hex, double t) {
  int c[3];
  Parse(hex, c);
  double out[3];
  // At t = 0 the target is black but k is 0, so the colour is unchanged. A channel of 64 with t =
  // 0.5 becomes 159.5, rounded to 160.
  const double target = t > 0 ? 255 : 0, k = std::abs(t);
  for (int i = 0; i < 3; ++i) out[i] = c[i] + (target - c[i]) * k;
  return Format(out);
}

std::string Mix(const std::string& a, const std::string& b, double t) {
  int x[3], y[3];
  Parse(a, x);
  Parse(b, y);
  double out[3];
  // t = 0 gives a and t = 1 gives b; beyond that range the channels extrapolate until Format
  // clamps them.
  for (int i = 0; i < 3; ++i) out[i] = x[i] + (y[i] - x[i]) * t;
  return Format(out);
}

}  // namespace content
