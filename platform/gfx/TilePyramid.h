#pragma once
// Square tiles over a world rectangle at levels of halving texel size (no GL: the plan only).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// One tile: its level and its column and row from the bounds' bottom-left corner.
struct TileKey {
  int level = 0, x = 0, y = 0;
  friend constexpr bool operator==(const TileKey&, const TileKey&) = default;
  /// Unique among keys of levels below 21.
  uint64_t Packed() const {
    return (uint64_t(level) << 42) | (uint64_t(uint32_t(x) & 0x1FFFFF) << 21) | (uint32_t(y) & 0x1FFFFF);
  }
  static TileKey Unpacked(uint64_t packed) {
    return {int(packed >> 42), int((packed >> 21) & 0x1FFFFF), int(packed & 0x1FFFFF)};
  }
};

/// Level 0 is one tile of `tilePixels` texels a side covering the longer side of `bounds`;
/// each level halves the texel, so level k has 2^k tiles a side.
class TilePyramid {
 public:
  static constexpr int MAX_LEVELS = 20;

  TilePyramid() = default;
  /// `levels` is clamped to 1..MAX_LEVELS, `tilePixels` to at least 1.
  TilePyramid(const Rect& bounds, int tilePixels, int levels);

  const Rect& Bounds() const { return bounds; }
  int TilePixels() const { return tilePixels; }
  int Levels() const { return levels; }
  /// World units per texel at `level`.
  float Texel(int level) const;
  /// The level whose texel is nearest (by ratio) to `worldPerPixel`, clamped to the levels.
  int LevelFor(float worldPerPixel) const;
  /// World rectangle of a tile.
  Rect TileRect(TileKey key) const;
  /// The tiles of `level` that meet `view` within the bounds, nearest to the view's centre first.
  std::vector<TileKey> Covering(const Rect& view, int level) const;
  /// The tile of the coarser `level` that contains `key`.
  static TileKey Ancestor(TileKey key, int level);
  /// The part of `ancestor` that `key` covers, in the ancestor's texture coordinates (0..1).
  static Rect PartOf(TileKey key, TileKey ancestor);

 private:
  Rect bounds;
  int tilePixels = 256, levels = 1;
  float side = 1;  // world side of the level-0 tile
};

}  // namespace platform
