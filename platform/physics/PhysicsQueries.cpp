#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/MeshCollider.h"

namespace platform {

namespace {

constexpr int MAX_CELLS = 256;

// Active colliders bucketed by their x-y box; rebuilt when any collider changes.
struct Grid {
  struct Entry {
    MeshCollider* collider;
    uint64_t instance;  // a new collider may reuse a destroyed one's address
    uint64_t version;
    Vec3 min, max;
  };
  std::vector<Entry> entries;
  std::vector<std::vector<uint32_t>> cells;
  Vec2 origin{0, 0};
  float cell = 1;
  int nx = 0, ny = 0;
  std::vector<uint32_t> stamp;
  uint32_t query = 0;

  void Sync() {
    bool changed = false;
    size_t n = 0;
    for (MeshCollider* c : MeshCollider::All()) {
      if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
      if (n < entries.size() && entries[n].collider == c && entries[n].instance == c->InstanceId()) {
        if (c->Refresh(entries[n].version)) changed = true;
      } else {
        changed = true;
        Entry e{c, c->InstanceId(), 0, {}, {}};
        c->Refresh(e.version);
        if (n < entries.size()) entries[n] = e;
        else entries.push_back(e);
      }
      ++n;
    }
    if (n != entries.size()) {
      entries.resize(n);
      changed = true;
    }
    if (changed) Rebuild();
  }

  void Rebuild() {
    cells.clear();
    nx = ny = 0;
    if (entries.empty()) return;
    Vec2 lo(INFINITY), hi(-INFINITY);
    float extent = 0;
    for (Entry& e : entries) {
      e.collider->WorldBounds(e.min, e.max);
      lo = glm::min(lo, Vec2(e.min));
      hi = glm::max(hi, Vec2(e.max));
      extent += std::max(e.max.x - e.min.x, e.max.y - e.min.y);
    }
    Vec2 size = hi - lo;
    cell = std::max({extent / static_cast<float>(entries.size()), size.x / MAX_CELLS, size.y / MAX_CELLS, 1e-4f});
    origin = lo;
    nx = std::min(MAX_CELLS, static_cast<int>(size.x / cell) + 1);
    ny = std::min(MAX_CELLS, static_cast<int>(size.y / cell) + 1);
    cells.assign(static_cast<size_t>(nx) * ny, {});
    for (uint32_t i = 0; i < entries.size(); ++i) {
      int x0, y0, x1, y1;
      CellRange(Vec2(entries[i].min), Vec2(entries[i].max), x0, y0, x1, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells[static_cast<size_t>(y) * nx + x].push_back(i);
    }
    stamp.assign(entries.size(), 0);
  }

  void CellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) const {
    auto clampCell = [](float v, int n) {
      return static_cast<int>(std::clamp(std::floor(v), 0.0f, static_cast<float>(n - 1)));
    };
    x0 = clampCell((lo.x - origin.x) / cell, nx);
    y0 = clampCell((lo.y - origin.y) / cell, ny);
    x1 = clampCell((hi.x - origin.x) / cell, nx);
    y1 = clampCell((hi.y - origin.y) / cell, ny);
  }

  // Colliders whose cells overlap the x-y box.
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
};

Grid& TheGrid() { return EngineState<Grid>(); }

// Does the segment from o along d (length len) pass within r of the box?
bool SegmentNearBox(const Vec3& o, const Vec3& d, float len, const Vec3& bmin, const Vec3& bmax, float r) {
  float t0 = 0, t1 = len;
  for (int k = 0; k < 3; ++k) {
    float lo = bmin[k] - r, hi = bmax[k] + r;
    if (std::fabs(d[k]) < 1e-12f) {
      if (o[k] < lo || o[k] > hi) return false;
      continue;
    }
    float a = (lo - o[k]) / d[k], b = (hi - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// Position of an object in the scene walk, as a path of indices; later paths draw on top.
std::vector<int> WalkPath(const GameObject& go) {
  std::vector<int> path;
  for (const GameObject* o = &go; o; o = o->Parent()) path.push_back(o->SiblingIndex());
  auto scenes = SceneManager::LoadedScenes();
  int sceneIndex = 0;
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == go.GetScene()) sceneIndex = static_cast<int>(i);
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

void Order(std::vector<RaycastHit>& hits) {
  // Distances within a hair are ties: collinear casts on flat art hit at the same depth.
  std::vector<std::pair<RaycastHit, std::vector<int>>> keyed;
  keyed.reserve(hits.size());
  for (const RaycastHit& h : hits) keyed.emplace_back(h, WalkPath(h.collider->GetGameObject()));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    float da = a.first.distance, db = b.first.distance;
    if (std::fabs(da - db) > 1e-5f * std::max(1.0f, std::max(da, db))) return da < db;
    return a.second > b.second;
  });
  for (size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].first;
}

std::vector<RaycastHit> Cast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, bool firstOnly) {
  std::vector<RaycastHit> hits;
  float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance >= 0)) return hits;
  Vec3 d = direction / len;
  Grid& grid = TheGrid();
  grid.Sync();
  if (grid.entries.empty()) return hits;
  // The x-y box the cast sweeps, clipped to the grid.
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e9f;
  Vec3 end = origin + d * reach;
  Vec2 lo = glm::min(Vec2(origin), Vec2(end)) - Vec2(radius), hi = glm::max(Vec2(origin), Vec2(end)) + Vec2(radius);
  grid.Candidates(lo, hi, [&](const Grid::Entry& e) {
    if (!SegmentNearBox(origin, d, reach, e.min, e.max, radius)) return;
    std::optional<float> best;
    for (const Triangle& t : e.collider->WorldTriangles()) {
      std::optional<float> hit = radius > 0 ? SphereCastTriangle(origin, radius, d, t) : RayTriangle(origin, d, t);
      if (hit && *hit <= maxDistance && (!best || *hit < *best)) best = hit;
    }
    if (best) hits.push_back({e.collider, radius > 0 && *best == 0 ? Vec3(0) : origin + d * *best, *best});
  });
  Order(hits);
  if (firstOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
  auto hits = Cast(origin, 0, direction, maxDistance, true);
  if (hits.empty()) return false;
  hit = hits[0];
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance) {
  return Cast(origin, 0, direction, maxDistance, false);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance) {
  return Cast(origin, std::max(0.0f, radius), direction, maxDistance, false);
}

}  // namespace platform
