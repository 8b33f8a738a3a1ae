#pragma once
// Every mesh collider of the engine, bucketed by its x-y box in a grid that is kept up
// to date as colliders change, so a query visits only the colliders near it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class MeshCollider;

class ColliderIndex {
 public:
  struct Entry {
    MeshCollider* collider;
    Vec3 min, max;  // the box the collider is filed under
    bool dirty;
  };

  static ColliderIndex& Get();

  /// The grid is rebuilt at the next query: colliders come in numbers while a scene loads.
  void Add(MeshCollider* collider);
  /// Takes the collider out of its cells at once (no rebuild).
  void Remove(MeshCollider* collider);
  /// The collider moved or its mesh changed: it is filed again at the next query.
  void MarkChanged(const MeshCollider* collider);

  /// Files the changed colliders again (or rebuilds the grid when many changed).
  void Sync();

  /// Calls `fn` once for each collider filed in cells that overlap the x-y box,
  /// active or not.
  template <class Fn>
  void Candidates(Vec2 lo, Vec2 hi, Fn&& fn) {
    if (cells.empty()) return;
    if (++query == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      query = 1;
    }
    int x0, y0, x1, y1;
    CellRange(lo, hi, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (uint32_t i : cells[static_cast<size_t>(y) * nx + x]) {
          if (stamp[i] == query) continue;
          stamp[i] = query;
          fn(entries[i]);
        }
  }

  size_t Size() const { return entries.size(); }

 private:
  void Rebuild();
  void File(uint32_t slot);
  void Unfile(uint32_t slot);
  void CellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) const;

  std::vector<Entry> entries;
  std::vector<uint32_t> changed;  // slots marked dirty since the last sync
  bool rebuild = false;           // colliders came or went: slots and cells are stale
  std::vector<std::vector<uint32_t>> cells;
  Vec2 origin{0, 0};
  float cell = 1;
  int nx = 0, ny = 0;
  std::vector<uint32_t> stamp;
  uint32_t query = 0;
};

}  // namespace platform
