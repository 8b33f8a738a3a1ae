#include "engine/LabelNudges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

using platform::Vec2;

namespace {

float Reach(const SVGNumber& n) { return n.size.x * 0.008f; }

// True when `other` pushes label `n`: the same test, in the same arithmetic, for every path.
bool Pushes(const SVGNumber& n, const SVGNumber& other) {
  const float d = glm::distance(n.coords, other.coords);
  return d != 0 && d < Reach(n);
}

Vec2 Nudge(const SVGNumber& n, const SVGNumber& other) { return (n.coords - other.coords) / 4.0f; }

// The first pusher by a walk over every label.
Vec2 NudgeByWalk(const std::vector<SVGNumber>& numbers, const SVGNumber& n) {
  for (const SVGNumber& other : numbers)
    if (Pushes(n, other)) return Nudge(n, other);
  return {0, 0};
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

std::vector<Vec2> LabelNudges(const std::vector<SVGNumber>& numbers) {
  std::vector<Vec2> nudges(numbers.size(), Vec2(0, 0));
  // Cells as wide as the longest finite reach: a pusher lies in a neighbouring cell.
  float cell = 0;
  double loX = std::numeric_limits<double>::infinity(), loY = loX, hiX = -loX, hiY = -loX;
  for (const SVGNumber& n : numbers) {
    const float r = Reach(n);
    if (std::isfinite(r)) cell = std::max(cell, r);
    if (!Finite(n.coords)) continue;
    loX = std::min(loX, double(n.coords.x));
    loY = std::min(loY, double(n.coords.y));
    hiX = std::max(hiX, double(n.coords.x));
    hiY = std::max(hiY, double(n.coords.y));
  }
  if (!(cell > 0)) return nudges;  // no label can be pushed
  // A spread too wide for integer cells falls back to the walk (same result, slower).
  constexpr double MAX_CELLS = 1 << 30;
  const bool gridFits = !(loX <= hiX) || ((hiX - loX) / cell < MAX_CELLS && (hiY - loY) / cell < MAX_CELLS);
  if (!gridFits) return LabelNudgesPairwise(numbers);
  auto cellOf = [&](double v, double lo) { return static_cast<int64_t>(std::floor((v - lo) / cell)); };
  auto key = [](int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(y & 0xffffffff);
  };
  // Labels with centres that are not finite never push: their distance is never finite and below a reach.
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
  for (uint32_t j = 0; j < numbers.size(); ++j) {
    const Vec2 p = numbers[j].coords;
    if (Finite(p)) cells[key(cellOf(p.x, loX), cellOf(p.y, loY))].push_back(j);
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    const SVGNumber& n = numbers[i];
    const float r = Reach(n);
    if (!(r > 0) || !Finite(n.coords)) continue;  // nothing is closer than a reach of zero or less
    if (!std::isfinite(r)) {
      nudges[i] = NudgeByWalk(numbers, n);
      continue;
    }
    // One cell of margin each side keeps rounding at cell borders from losing a pusher.
    const int64_t x0 = cellOf(n.coords.x, loX) - 2, x1 = x0 + 4;
    const int64_t y0 = cellOf(n.coords.y, loY) - 2, y1 = y0 + 4;
    uint32_t first = std::numeric_limits<uint32_t>::max();
    for (int64_t y = y0; y <= y1; ++y)
      for (int64_t x = x0; x <= x1; ++x) {
        auto it = cells.find(key(x, y));
        if (it == cells.end()) continue;
        for (uint32_t j : it->second) {
          if (j >= first) break;  // each cell lists labels in order
          if (Pushes(n, numbers[j])) first = j;
        }
      }
    if (first != std::numeric_limits<uint32_t>::max()) nudges[i] = Nudge(n, numbers[first]);
  }
  return nudges;
}

std::vector<Vec2> LabelNudgesPairwise(const std::vector<SVGNumber>& numbers) {
  std::vector<Vec2> nudges;
  nudges.reserve(numbers.size());
  for (const SVGNumber& n : numbers) nudges.push_back(NudgeByWalk(numbers, n));
  return nudges;
}
