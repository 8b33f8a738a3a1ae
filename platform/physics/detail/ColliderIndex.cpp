#include "platform/physics/detail/ColliderIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"

namespace platform {

namespace {
constexpr int MAX_CELLS = 256;
// An empty cell still costs its list: a grid of many small colliders (tens of bytes each)
// would otherwise cost more than they do.
constexpr float CELLS_PER_COLLIDER = 4;
}  // namespace

ColliderIndex& ColliderIndex::Get() { return EngineState<ColliderIndex>(); }

void ColliderIndex::Add(MeshCollider* collider) {
  collider->indexSlot = static_cast<uint32_t>(entries.size());
  entries.push_back({collider, Vec3(0), Vec3(0), true});
  rebuild = true;
}

void ColliderIndex::Remove(MeshCollider* collider) {
  const uint32_t slot = collider->indexSlot;
  if (slot >= entries.size() || entries[slot].collider != collider) return;
  const auto last = static_cast<uint32_t>(entries.size() - 1);
  // A filled region's collider goes: take it out of its cells and move the last entry
  // into its slot, instead of rebuilding the grid for the next tap.
  const bool inPlace = !rebuild && !cells.empty();
  if (inPlace) {
    std::erase(changed, slot);
    Unfile(slot);
    if (slot != last) {
      Unfile(last);
      for (uint32_t& c : changed)
        if (c == last) c = slot;
    }
  }
  entries[slot] = entries[last];
  entries[slot].collider->indexSlot = slot;
  entries.pop_back();
  if (inPlace) {
    if (slot != last) File(slot);
    stamp.pop_back();
  } else {
    rebuild = true;
  }
}

void ColliderIndex::MarkChanged(const MeshCollider* collider) {
  const uint32_t slot = collider->indexSlot;
  if (slot >= entries.size() || entries[slot].collider != collider || entries[slot].dirty) return;
  entries[slot].dirty = true;
  changed.push_back(slot);
}

void ColliderIndex::Sync() {
  // Filing one collider again costs a few cells; past a quarter of them a rebuild is cheaper.
  if (rebuild || changed.size() * 4 > entries.size()) {
    Rebuild();
    return;
  }
  for (uint32_t slot : changed) {
    Unfile(slot);
    entries[slot].collider->WorldBounds(entries[slot].min, entries[slot].max);
    entries[slot].dirty = false;
    File(slot);
  }
  changed.clear();
}

void ColliderIndex::Rebuild() {
  rebuild = false;
  changed.clear();
  cells.clear();
  nx = ny = 0;
  if (entries.empty()) return;
  Vec2 lo(INFINITY), hi(-INFINITY);
  float extent = 0;
  for (Entry& e : entries) {
    e.collider->WorldBounds(e.min, e.max);
    e.dirty = false;
    lo = glm::min(lo, Vec2(e.min));
    hi = glm::max(hi, Vec2(e.max));
    extent += std::max(e.max.x - e.min.x, e.max.y - e.min.y);
  }
  Vec2 size = hi - lo;
  const float count = static_cast<float>(entries.size());
  cell = std::max({extent / count, size.x / MAX_CELLS, size.y / MAX_CELLS,
                   std::sqrt(size.x * size.y / (CELLS_PER_COLLIDER * count)), 1e-4f});
  origin = lo;
  nx = std::min(MAX_CELLS, static_cast<int>(size.x / cell) + 1);
  ny = std::min(MAX_CELLS, static_cast<int>(size.y / cell) + 1);
  cells.assign(static_cast<size_t>(nx) * ny, {});
  for (uint32_t i = 0; i < entries.size(); ++i) File(i);
  stamp.assign(entries.size(), 0);
}

// Cell ranges clamp to the grid, so a collider that moved outside it is still found by
// every query box that overlaps it (both clamp to the same border cells).
void ColliderIndex::File(uint32_t slot) {
  int x0, y0, x1, y1;
  CellRange(Vec2(entries[slot].min), Vec2(entries[slot].max), x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) cells[static_cast<size_t>(y) * nx + x].push_back(slot);
}

void ColliderIndex::Unfile(uint32_t slot) {
  int x0, y0, x1, y1;
  CellRange(Vec2(entries[slot].min), Vec2(entries[slot].max), x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      auto& list = cells[static_cast<size_t>(y) * nx + x];
      list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    }
}

void ColliderIndex::CellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) const {
  auto clampCell = [](float v, int n) {
    return static_cast<int>(std::clamp(std::floor(v), 0.0f, static_cast<float>(n - 1)));
  };
  x0 = clampCell((lo.x - origin.x) / cell, nx);
  y0 = clampCell((lo.y - origin.y) / cell, ny);
  x1 = clampCell((hi.x - origin.x) / cell, nx);
  y1 = clampCell((hi.y - origin.y) / cell, ny);
}

}  // namespace platform
