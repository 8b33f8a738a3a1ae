/*
 * Checks ray and sphere queries against flat square colliders, first with single scenes whose
 * distances can be worked out by hand, then with a field of colliders that is changed step by
 * step. Each fixture owns an Engine, and the colliders are made on game objects while it is alive.
 * The later fixture also keeps its own list of colliders and tests their triangles one by one, so
 * the answers of the physics queries are compared with a plain search after every change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1), at depth 0. A ray through that
// diagonal can touch both triangles of one collider.
MeshPtr Square(float x0, float y0, float x1, float y1) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

class PhysicsTest : public ::testing::Test {
 protected:
  // The mesh is set after the component exists, so each collider begins without one and is changed
  // at once.
  MeshCollider* Add(const char* name, MeshPtr mesh, GameObject* parent = nullptr) {
    auto* c = GameObject::Create(name, parent)->AddComponent<MeshCollider>();
    c->SetSharedMesh(std::move(mesh));
    return c;
  }
  Engine engine;
};

// Rays start at z = -10 and run towards positive z, so the collider with the smaller z is nearer.
const Vec3 CAMERA(0, 0, -10), FORWARD(0, 0, 1);

TEST_F(PhysicsTest, RayMeetsTheNearestAndFollowsTransforms) {
  MeshCollider* back = Add("back", Square(-1, -1, 1, 1));
  MeshCollider* front = Add("front", Square(-1, -1, 1, 1));
  front->GetTransform().SetPosition({0, 0, -1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, front);
  // From z = -10 to the front square at z = -1 is 9 units.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, -1.0f, 1e-4f);

  auto all = Physics::RaycastAll({0.5f, 0.5f, -10}, FORWARD);
  // The ray at (0.5, 0.5) runs through the diagonal of both squares, yet each collider is reported
  // once: two hits, not four.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider, back);

  // Moving, scaling, deactivating and disabling are all seen by the next query.
  front->GetTransform().SetPosition({5, 0, -1});
  // The front square now spans x from 4 to 6, so at x = 0.5 only the back one is left.
  ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, back);
  // Scaled by 0.2 the square reaches only from -0.2 to 0.2, so the ray at 0.5 passes beside it.
  back->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
  EXPECT_FALSE(Physics::Raycast({0.5f, 0.5f, -10}, FORWARD, hit));
  EXPECT_TRUE(Physics::Raycast({5.5f, 0.5f, -10}, FORWARD, hit));
  front->GetGameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({5.5f, 0.5f, -10}, FORWARD, hit));
  // Limits: too short, backwards, zero direction.
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, FORWARD, hit, 5.0f));
  // The shrunken back square still covers (0, 0) at distance 10, so these misses come from the ray
  // itself and not from an empty scene.
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, -FORWARD, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Vec3(0), hit));
}

TEST_F(PhysicsTest, EqualDistanceMeetsTheOneDrawnOnTopFirst) {
  // Both squares lie at the same depth under one parent, so sibling order alone decides which is
  // met first.
  GameObject* root = GameObject::Create("regions");
  MeshCollider* first = Add("shape_0", Square(-1, -1, 1, 1), root);
  MeshCollider* second = Add("shape_1", Square(-1, -1, 1, 1), root);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, second) << "a later sibling draws on top and is met first";
  // The sphere cast has to break the tie in the same way as the ray.
  auto spheres = Physics::SphereCastAll(CAMERA, 0.4f, FORWARD, 12);
  ASSERT_EQ(spheres.size(), 2u);
  EXPECT_EQ(spheres[0].collider, second);
  // Only the sibling order changes here, no position or mesh, and the next query must still notice
  // it.
  second->GetGameObject().SetAsFirstSibling();
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, first);
}

TEST_F(PhysicsTest, SphereCastCollectsWhatTheMovingSphereTouches) {
  MeshCollider* under = Add("under", Square(-0.1f, -0.1f, 0.1f, 0.1f));
  MeshCollider* near = Add("near", Square(0.3f, -0.1f, 0.5f, 0.1f));  // 0.3 from the axis
  Add("far", Square(2, 2, 3, 3));
  MeshCollider* behind = Add("behind", Square(-1, -1, 1, 1));
  // The cast ends with its centre at z = 2, so even with the radius of 0.4 it stays far from z =
  // 20.
  behind->GetTransform().SetPosition({0, 0, 20});  // beyond 12 units
  auto hits = Physics::SphereCastAll(CAMERA, 0.4f, FORWARD, 12);
  ASSERT_EQ(hits.size(), 2u);
  // Flat squares at depth 0: the sphere touches the one under its centre after 9.6 units,
  // the one 0.3 to the side a little later.
  EXPECT_EQ(hits[0].collider, under);
  // The centre travels 10 units to the plane, and the sphere touches it one radius earlier: 10 -
  // 0.4 = 9.6.
  EXPECT_NEAR(hits[0].distance, 9.6f, 1e-3f);
  EXPECT_EQ(hits[1].collider, near);
  // The nearest edge is 0.3 off the axis, so contact comes when the centre is sqrt(0.4² - 0.3²),
  // about 0.265, before the plane: near 9.735.
  EXPECT_GT(hits[1].distance, 9.6f);
  EXPECT_LT(hits[1].distance, 10.0f);
  // A sphere that starts overlapping reports distance 0.
  auto overlap = Physics::SphereCastAll({0, 0, -0.1f}, 0.4f, FORWARD, 1);
  ASSERT_FALSE(overlap.empty());
  // The sphere overlaps both small squares at the start, so the two tie at 0 and only the distance
  // is checked, not which collider comes first.
  EXPECT_EQ(overlap[0].distance, 0.0f);
}

// Fills 40 rows of 50 touching cells, 2000 colliders, stored row by row so that the cell at (x, y)
// has index y * 50 + x.
TEST_F(PhysicsTest, GridFindsTheRightCellAmongManyColliders) {
  std::vector<MeshCollider*> cells;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x)
      cells.push_back(Add("cell", Square(x * 0.1f, y * 0.1f, x * 0.1f + 0.1f, y * 0.1f + 0.1f)));
  RaycastHit hit;
  for (auto [x, y] : {std::pair{0, 0}, {49, 39}, {17, 23}}) {
    // Half a cell is added to aim at the middle, away from the edges that neighbours share. For
    // (17, 23) the expected index is 23 * 50 + 17 = 1167.
    ASSERT_TRUE(Physics::Raycast({x * 0.1f + 0.05f, y * 0.1f + 0.05f, -10}, FORWARD, hit));
    EXPECT_EQ(hit.collider, cells[static_cast<size_t>(y * 50 + x)]);
  }
  EXPECT_FALSE(Physics::Raycast({-0.5f, 2, -10}, FORWARD, hit));
  // A slanted ray is not limited to the cell of its origin.
  ASSERT_TRUE(Physics::Raycast({0.05f, 0.05f, -1}, Vec3(1, 0, 1), hit));
  // From z = -1 the ray moves one unit in x before it reaches depth 0, so it lands at x = 1.05, in
  // column 10 of row 0.
  EXPECT_EQ(hit.collider, cells[10]);
}

// The collider grid files colliders again when they change, so no query sees a stale one.

class ColliderChangesTest : public ::testing::Test {
 protected:
  // Colliders have to be made through this method, because Expected() knows only those in the
  // list. One created elsewhere would be found by the query but missing from the expected set.
  MeshCollider* Add(const std::string& name, MeshPtr mesh, GameObject* parent = nullptr) {
    auto* c = GameObject::Create(name, parent)->AddComponent<MeshCollider>();
    c->SetSharedMesh(std::move(mesh));
    colliders.push_back(c);
    return c;
  }

  // What a ray down at (x, y) meets, worked out afresh from every collider's mesh and transform.
  std::set<const MeshCollider*> Expected(float x, float y) const {
    std::set<const MeshCollider*> out;
    for (const MeshCollider* c : colliders) {
      // A collider whose destruction has been requested counts as gone at once, even though its
      // object is still there until the engine steps.
      if (!c->IsActiveAndEnabled() || c->IsDestroyRequested() || !c->SharedMesh()) continue;
      const Mat4& m = c->GetTransform().LocalToWorld();
      const auto& v = c->SharedMesh()->Vertices();
      const auto& idx = c->SharedMesh()->Triangles();
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // The fourth component 1 makes the matrix apply its translation as well as its rotation
        // and scale.
        Triangle t{Vec3(m * Vec4(v[idx[i]], 1)), Vec3(m * Vec4(v[idx[i + 1]], 1)), Vec3(m * Vec4(v[idx[i + 2]], 1))};
        if (RayTriangle({x, y, -10}, FORWARD, t)) out.insert(c);
      }
    }
    return out;
  }

  // Probes a lattice over the whole scene (and beyond it, where colliders get moved to).
  void ExpectQueriesMatch(const std::string& step) {
    // In the first field the probes fall at .15, .9, .65 and .4 of a unit, off the square edges at
    // .0 and .8. Those at .9 land in the gaps, so misses are tested too.
    for (float y = -2.85f; y < 12; y += 0.75f)
      for (float x = -2.85f; x < 24; x += 0.75f) {
        std::set<const MeshCollider*> got;
        for (const RaycastHit& h : Physics::RaycastAll({x, y, -10}, FORWARD)) got.insert(h.collider);
        // Sets are compared, so order and distance do not matter here. A mismatch leaves only this
        // helper, and the caller goes on with its next step.
        ASSERT_EQ(got, Expected(x, y)) << "after " << step << ", ray at (" << x << ", " << y << ")";
      }
  }

  Engine engine;
  // Plain pointers that do not keep the colliders alive: a destroyed one has to be taken out
  // before Expected() runs again.
  std::vector<MeshCollider*> colliders;
};

TEST_F(ColliderChangesTest, EveryKindOfChangeIsSeenByTheNextQuery) {
  // A 10 x 6 field of unit squares under two parents, so single changes are filed one by one.
  GameObject* left = GameObject::Create("left");
  GameObject* right = GameObject::Create("right");
  // The index gives column i % 10 and row i / 10: shape_27 stands at (7, 2) under the right
  // parent. The squares are 0.8 wide, which leaves gaps of 0.2.
  for (int i = 0; i < 60; ++i) {
    const float x = float(i % 10), y = float(i / 10);
    Add("shape_" + std::to_string(i), Square(x, y, x + 0.8f, y + 0.8f), i % 10 < 5 ? left : right);
  }
  MeshCollider* a = colliders[11];
  MeshCollider* b = colliders[27];
  // Keeps a handle on the mesh itself, so a later step can edit it without going through the
  // collider.
  MeshPtr shared = colliders[33]->SharedMesh();
  // Queries run before the first change, so each step alters colliders that have already been
  // queried.
  ExpectQueriesMatch("building");

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps run in this order on one scene and build on each other. The lambdas look up
  // colliders by index when they run, so moving a step past one that erases an entry can change
  // which collider it means.
  const std::vector<Step> steps = {
      {"a collider moved inside the field",
       [&] {
         a->GetTransform().SetPosition({3.5f, 4.5f, 0});
       }},
      {"a collider moved far outside the field",
       [&] {
         a->GetTransform().SetPosition({18, 9, 0});
       }},
      {"a collider moved twice between queries",
       [&] {
         b->GetTransform().SetPosition({1, 0, 0});
         // No query sees the position set just before; only this last one may count.
         b->GetTransform().SetPosition({-2, -2, 0});
       }},
      {"a collider disabled", [&] { b->SetEnabled(false); }},
      {"a collider enabled again", [&] { b->SetEnabled(true); }},
      {"its object deactivated", [&] { colliders[5]->GetGameObject().SetActive(false); }},
      {"its object active again", [&] { colliders[5]->GetGameObject().SetActive(true); }},
      {"a parent deactivated", [&] { right->SetActive(false); }},
      {"a parent active again", [&] { right->SetActive(true); }},
      {"its mesh replaced", [&] { colliders[40]->SetSharedMesh(Square(12, 1, 14, 3)); }},
      {"its mesh taken away", [&] { colliders[41]->SetSharedMesh(nullptr); }},
      {"a shared mesh edited in place",
       [&] {
         // The collider is not told: the mesh changes behind it. Four vertices replace four, so
         // the triangle indexes stay valid.
         shared->SetVertices({{15, 5, 0}, {17, 5, 0}, {17, 7, 0}, {15, 7, 0}});
       }},
      {"a parent moved",
       [&] {
         // Moves the parent only, so the children's world positions change without any call on the
         // children.
         right->GetTransform().SetPosition({6, 3, 0});
       }},
      {"a parent moved, then a child, then the parent again",
       [&] {
         left->GetTransform().SetPosition({0, 1, 0});
         // The child moves between two changes of its parent, so its final place has to combine
         // all three.
         colliders[2]->GetTransform().SetLocalPosition({0.5f, 0, 0});
         left->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
       }},
      {"a collider moved to another parent", [&] { colliders[3]->GetGameObject().SetParent(right, false); }},
      {"a collider's object destroyed (this frame)", [&] { Object::Destroy(&colliders[44]->GetGameObject()); }},
      {"the destroyed object gone, a new collider where it was",
       [&] {
         // The step carries out the destruction requested in the previous entry, so the object is
         // really gone for the next check.
         engine.Step(1.0f / 30.0f);
         std::erase(colliders, colliders[44]);
         Add("newcomer", Square(20, 10, 21, 11));
       }},
      {"a collider component destroyed, its object kept",
       [&] {
         MeshCollider* c = colliders[20];
         // Only the component goes; its object and the other colliders stay. The pointer is copied
         // first so that it can still be found in the list afterwards.
         Object::Destroy(c);
         engine.Step(1.0f / 30.0f);
         std::erase(colliders, c);
       }},
      {"every collider moved at once",
       [&] {
         left->GetTransform().SetPosition({-1, -1, 0});
         right->GetTransform().SetPosition({2, 0, 0});
       }},
  };
  // The whole lattice is probed after each single change, so a failure names the step that caused
  // it.
  for (const Step& step : steps) {
    step.change();
    ExpectQueriesMatch(step.what);
  }
}

}  // namespace
}  // namespace platform
