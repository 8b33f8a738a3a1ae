/*
 * Answers ray and sphere casts by narrowing down the colliders in steps. Cast takes candidates
 * from the grid by their x-y area, rejects those whose box the path misses, and keeps the nearest
 * triangle hit of each remaining collider. Order then sorts the hits, and the public methods
 * differ only in radius and in whether they keep one hit or all.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/detail/ColliderIndex.h"

namespace platform {

namespace {

// Does the segment from o along d (length len) pass within r of the box?
bool SegmentNearBox(const Vec3& o, const Vec3& d, float len, const Vec3& bmin, const Vec3& bmax, float r) {
  // t0 to t1 is the part of the path inside the box on the axes handled so far. On an axis with
  // o=0, d=1, len=10, a box from 4 to 6 and r=1, it shrinks from 0..10 to 3..7. The grown box
  // keeps square corners, so a near miss can pass; the triangle test settles it.
  float t0 = 0, t1 = len;
  for (int k = 0; k < 3; ++k) {
    float lo = bmin[k] - r, hi = bmax[k] + r;
    // With almost no movement along this axis the division would blow up, so the start alone
    // decides.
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
  // The paths are built once per hit, as the sort would otherwise walk the hierarchy at each
  // comparison.
  for (const RaycastHit& h : hits) keyed.emplace_back(h, WalkPath(h.collider->GetGameObject()));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    float da = a.first.distance, db = b.first.distance;
    // The tolerance grows with distance: at 100 it is 0.001, so 100 and 100.0005 tie and the walk
    // path decides.
    if (std::fabs(da - db) > 1e-5f * std::max(1.0f, std::max(da, db))) return da < db;
    if (a.second != b.second) return a.second > b.second;
    // Colliders of one object: the one added first, whatever the grid's filing order.
    return a.first.collider->InstanceId() < b.first.collider->InstanceId();
  });
  for (size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].first;
}

std::vector<RaycastHit> Cast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                             bool firstOnly) {
  std::vector<RaycastHit> hits;
  float len = glm::length(direction);
  // Written as negations so that NaN, which fails every comparison, also yields no hits.
  if (!(len > 0) || !(maxDistance >= 0)) return hits;
  Vec3 d = direction / len;
  ColliderIndex& index = ColliderIndex::Get();
  index.Sync();
  if (index.Size() == 0) return hits;
  // The x-y box the cast sweeps, clipped to the grid.
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e9f;
  Vec3 end = origin + d * reach;
  // The grid covers only x and y; depth is left to the box test below.
  Vec2 lo = glm::min(Vec2(origin), Vec2(end)) - Vec2(radius), hi = glm::max(Vec2(origin), Vec2(end)) + Vec2(radius);
  index.Candidates(lo, hi, [&](const ColliderIndex::Entry& e) {
    if (!e.collider->IsActiveAndEnabled() || e.collider->IsDestroyRequested()) return;
    if (!SegmentNearBox(origin, d, reach, e.min, e.max, radius)) return;
    std::optional<float> best;
    e.collider->AnyWorldTriangle([&](const Triangle& t) {
      std::optional<float> hit = radius > 0 ? SphereCastTriangle(origin, radius, d, t) : RayTriangle(origin, d, t);
      if (hit && *hit <= maxDistance && (!best || *hit < *best)) best = hit;
      // Returning false keeps the visit going: triangles come in mesh order, so a later one may be
      // nearer.
      return false;
    });
    // A sphere that overlaps at the start has distance 0 and no single contact, so its point is
    // set to the origin of the world.
    if (best) hits.push_back({e.collider, radius > 0 && *best == 0 ? Vec3(0) : origin + d * *best, *best});
  });
  Order(hits);
  // Cut only after sorting, because candidates do not arrive by distance.
  if (firstOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
  auto hits = Cast(origin, 0, direction, maxDistance, true);
  if (hits.empty()) return false;
  // `hit` is written only on success; after a miss it keeps the caller's values.
  hit = hits[0];
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance) {
  return Cast(origin, 0, direction, maxDistance, false);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance) {
  // A negative radius is raised to 0, which makes Cast use the plain ray test.
  return Cast(origin, std::max(0.0f, radius), direction, maxDistance, false);
}

}  // namespace platform
