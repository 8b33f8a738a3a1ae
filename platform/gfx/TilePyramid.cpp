/*
 * Works out which square tiles cover a view of a world rectangle, and at which level of detail. A
 * caller turns its zoom into a level with LevelFor and lists the tiles with Covering; Ancestor and
 * PartOf then find a coarser tile and the piece of it that stands in for a given one. Everything
 * derives from the level-0 side, halved once per level.
 */
#include "platform/gfx/TilePyramid.h"

#include <algorithm>
#include <cmath>

namespace platform {

TilePyramid::TilePyramid(const Rect& b, int pixels, int levelCount)
    : bounds(b),
      tilePixels(std::max(1, pixels)),
      levels(std::clamp(levelCount, 1, MAX_LEVELS)),
      side(std::max({b.width, b.height, 1e-6f})) {}

// With side 1024 and 256 texels, level 0 gives 4 and level 2 gives 1.
float TilePyramid::Texel(int level) const { return std::ldexp(side / static_cast<float>(tilePixels), -level); }

int TilePyramid::LevelFor(float worldPerPixel) const {
  // Written as a negation so that NaN also takes the finest level.
  if (!(worldPerPixel > 0)) return levels - 1;
  // Texel 4 at level 0 and 1.5 wanted: log2(2.67) is about 1.42, so level 1.
  const float level = std::round(std::log2(Texel(0) / worldPerPixel));
  return static_cast<int>(std::clamp(level, 0.0f, static_cast<float>(levels - 1)));
}

Rect TilePyramid::TileRect(TileKey key) const {
  const float s = std::ldexp(side, -key.level);
  return {bounds.x + static_cast<float>(key.x) * s, bounds.y + static_cast<float>(key.y) * s, s, s};
}

std::vector<TileKey> TilePyramid::Covering(const Rect& view, int level) const {
  std::vector<TileKey> out;
  const float x0 = std::max(view.x, bounds.x), x1 = std::min(view.XMax(), bounds.XMax());
  const float y0 = std::max(view.y, bounds.y), y1 = std::min(view.YMax(), bounds.YMax());
  if (x1 <= x0 || y1 <= y0) return out;
  const float s = std::ldexp(side, -level);
  const int last = (1 << level) - 1;
  // A far edge on a tile's border does not reach into the next tile.
  auto low = [&](float v, float origin) { return std::clamp(static_cast<int>(std::floor((v - origin) / s)), 0, last); };
  // With tiles of 256, a far edge at 512 gives ceil(2) - 1 = 1, not tile 2.
  auto high = [&](float v, float origin) {
    return std::clamp(static_cast<int>(std::ceil((v - origin) / s)) - 1, 0, last);
  };
  const int cx0 = low(x0, bounds.x), cx1 = high(x1, bounds.x), cy0 = low(y0, bounds.y), cy1 = high(y1, bounds.y);
  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x) out.push_back({level, x, y});
  const Vec2 centre = view.Center();
  auto distance = [&](const TileKey& k) {
    const Vec2 d = TileRect(k).Center() - centre;
    return d.x * d.x + d.y * d.y;
  };
  std::stable_sort(out.begin(), out.end(),
                   [&](const TileKey& a, const TileKey& b) { return distance(a) < distance(b); });
  return out;
}

TileKey TilePyramid::Ancestor(TileKey key, int level) {
  // Column 5 at level 3 becomes 5 >> 2 = 1 at level 1; a finer level returns the key itself.
  const int up = std::max(0, key.level - level);
  return {key.level - up, key.x >> up, key.y >> up};
}

Rect TilePyramid::PartOf(TileKey key, TileKey ancestor) {
  // Must not be negative, so the ancestor cannot be finer. Column 5 inside column 1 two levels up
  // starts at (5 - 4) * 0.25 = 0.25.
  const int up = key.level - ancestor.level;
  const float s = std::ldexp(1.0f, -up);
  return {static_cast<float>(key.x - (ancestor.x << up)) * s, static_cast<float>(key.y - (ancestor.y << up)) * s, s, s};
}

}  // namespace platform
