#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

MeshPtr Square(float x0, float y0, float x1, float y1) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

class PhysicsTest : public ::testing::Test {
 protected:
  MeshCollider* Add(const char* name, MeshPtr mesh, GameObject* parent = nullptr) {
    auto* c = GameObject::Create(name, parent)->AddComponent<MeshCollider>();
    c->SetSharedMesh(std::move(mesh));
    return c;
  }
  Engine engine;
};

const Vec3 CAMERA(0, 0, -10), FORWARD(0, 0, 1);

TEST_F(PhysicsTest, RayMeetsTheNearestAndFollowsTransforms) {
  MeshCollider* back = Add("back", Square(-1, -1, 1, 1));
  MeshCollider* front = Add("front", Square(-1, -1, 1, 1));
  front->GetTransform().SetPosition({0, 0, -1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, front);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, -1.0f, 1e-4f);

  auto all = Physics::RaycastAll({0.5f, 0.5f, -10}, FORWARD);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider, back);

  // Moving, scaling, deactivating and disabling are all seen by the next query.
  front->GetTransform().SetPosition({5, 0, -1});
  ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, back);
  back->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
  EXPECT_FALSE(Physics::Raycast({0.5f, 0.5f, -10}, FORWARD, hit));
  EXPECT_TRUE(Physics::Raycast({5.5f, 0.5f, -10}, FORWARD, hit));
  front->GetGameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({5.5f, 0.5f, -10}, FORWARD, hit));
  // Limits: too short, backwards, zero direction.
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, FORWARD, hit, 5.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, -FORWARD, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Vec3(0), hit));
}

TEST_F(PhysicsTest, EqualDistanceMeetsTheOneDrawnOnTopFirst) {
  GameObject* root = GameObject::Create("regions");
  MeshCollider* first = Add("shape_0", Square(-1, -1, 1, 1), root);
  MeshCollider* second = Add("shape_1", Square(-1, -1, 1, 1), root);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, second) << "a later sibling draws on top and is met first";
  auto spheres = Physics::SphereCastAll(CAMERA, 0.4f, FORWARD, 12);
  ASSERT_EQ(spheres.size(), 2u);
  EXPECT_EQ(spheres[0].collider, second);
  second->GetGameObject().SetAsFirstSibling();
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, FORWARD, hit));
  EXPECT_EQ(hit.collider, first);
}

TEST_F(PhysicsTest, SphereCastCollectsWhatTheMovingSphereTouches) {
  MeshCollider* under = Add("under", Square(-0.1f, -0.1f, 0.1f, 0.1f));
  MeshCollider* near = Add("near", Square(0.3f, -0.1f, 0.5f, 0.1f));  // 0.3 from the axis
  Add("far", Square(2, 2, 3, 3));
  MeshCollider* behind = Add("behind", Square(-1, -1, 1, 1));
  behind->GetTransform().SetPosition({0, 0, 20});  // beyond 12 units
  auto hits = Physics::SphereCastAll(CAMERA, 0.4f, FORWARD, 12);
  ASSERT_EQ(hits.size(), 2u);
  // Flat squares at depth 0: the sphere touches the one under its centre after 9.6 units,
  // the one 0.3 to the side a little later.
  EXPECT_EQ(hits[0].collider, under);
  EXPECT_NEAR(hits[0].distance, 9.6f, 1e-3f);
  EXPECT_EQ(hits[1].collider, near);
  EXPECT_GT(hits[1].distance, 9.6f);
  EXPECT_LT(hits[1].distance, 10.0f);
  // A sphere that starts overlapping reports distance 0.
  auto overlap = Physics::SphereCastAll({0, 0, -0.1f}, 0.4f, FORWARD, 1);
  ASSERT_FALSE(overlap.empty());
  EXPECT_EQ(overlap[0].distance, 0.0f);
}

TEST_F(PhysicsTest, GridFindsTheRightCellAmongManyColliders) {
  std::vector<MeshCollider*> cells;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) cells.push_back(Add("cell", Square(x * 0.1f, y * 0.1f, x * 0.1f + 0.1f, y * 0.1f + 0.1f)));
  RaycastHit hit;
  for (auto [x, y] : {std::pair{0, 0}, {49, 39}, {17, 23}}) {
    ASSERT_TRUE(Physics::Raycast({x * 0.1f + 0.05f, y * 0.1f + 0.05f, -10}, FORWARD, hit));
    EXPECT_EQ(hit.collider, cells[static_cast<size_t>(y * 50 + x)]);
  }
  EXPECT_FALSE(Physics::Raycast({-0.5f, 2, -10}, FORWARD, hit));
  // A slanted ray is not limited to the cell of its origin.
  ASSERT_TRUE(Physics::Raycast({0.05f, 0.05f, -1}, Vec3(1, 0, 1), hit));
  EXPECT_EQ(hit.collider, cells[10]);
}

}  // namespace
}  // namespace platform
