/*
 * Checks the object tree: how transforms combine, what reparenting keeps, how activity spreads
 * downwards and how whole trees are copied. GameObject::Create takes no engine, so each test
 * builds an Engine before its objects. Where a Trace is used it is declared before the Engine and
 * so destroyed after it, because recorders hold a pointer to it and may still write while the
 * engine goes down. Tests clear the trace after set-up so that it holds only the hooks of the step
 * in question.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Recorder.h"

using namespace platform;

static void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Hierarchy, WorldTransformsFollowParents) {
  Engine engine;
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p);
  p->GetTransform().SetLocalPosition({1, 2, 0});
  p->GetTransform().SetLocalScale({2, -1, 1});
  c->GetTransform().SetLocalPosition({1, 1, 0});
  // The child's (1, 1) is scaled by (2, -1) to (2, -1), then moved by the parent's (1, 2), which
  // gives (3, 1).
  ExpectNear(c->GetTransform().Position(), {3, 1, 0});
  p->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Scale comes before rotation: (2, -1) turned by 90 degrees is (1, 2), and the parent's position
  // brings it to (2, 4).
  ExpectNear(c->GetTransform().Position(), {2, 4, 0});
  c->GetTransform().SetPosition({0, 0, 0});
  ExpectNear(c->GetTransform().Position(), {0, 0, 0});
}

TEST(Hierarchy, ReparentKeepsWorldPositionOrLocalValues) {
  Engine engine;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  b->GetTransform().SetLocalPosition({5, 0, 0});
  b->GetTransform().SetLocalScale({2, 2, 2});
  auto* c = GameObject::Create("c", a);
  c->GetTransform().SetLocalPosition({1, 0, 0});
  c->SetParent(b, true);
  ExpectNear(c->GetTransform().Position(), {1, 0, 0});
  // To stay at world x = 1 under a parent at 5 with scale 2, the local x becomes (1 - 5) / 2 = -2,
  // and the local scale becomes one half.
  ExpectNear(c->GetTransform().LocalPosition(), {-2, 0, 0});
  ExpectNear(c->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
  c->SetParent(a, false);
  ExpectNear(c->GetTransform().LocalPosition(), {-2, 0, 0});
  EXPECT_EQ(c->Parent(), a);
  EXPECT_EQ(b->ChildCount(), 0u);
  LogCapture log(false);
  // c is a child of a at this point, so this call would close a loop.
  a->SetParent(c);
  EXPECT_EQ(a->Parent(), nullptr) << "a cycle is refused";
  EXPECT_EQ(log.Count("SetParent"), 1u);
}

TEST(Hierarchy, SiblingOrderAndFind) {
  Engine engine;
  auto* root = GameObject::Create("root");
  auto* x = GameObject::Create("x", root);
  auto* y = GameObject::Create("y", root);
  GameObject::Create("z", y);
  EXPECT_EQ(x->SiblingIndex(), 0);
  x->SetAsLastSibling();
  EXPECT_EQ(root->Child(0), y);
  EXPECT_EQ(x->SiblingIndex(), 1);
  EXPECT_EQ(root->Find("y/z")->Name(), "z");
  EXPECT_EQ(root->Find("y/nothing"), nullptr);
}

TEST(Hierarchy, ActivityPropagatesAndReparentingUnderInactiveDisables) {
  Trace t;
  Engine engine;
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* c = GameObject::Create("c");
  c->AddComponent<Recorder>(&t, "c");
  t.lines.clear();
  // Moving under an inactive parent changes only the effective state: the object's own flag stays
  // set, and its component is disabled without being destroyed.
  c->SetParent(off);
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_EQ(t.lines, (std::vector<std::string>{"c.OnDisable"}));
}

namespace {
struct Linker : Component {
  Ref<GameObject> target;
  Ref<Linker> peer;
  int value = 0;
  // Declaring the copy constructor suppresses the implicit default one, which AddComponent without
  // arguments needs, so both are spelled out.
  Linker() = default;
  Linker(const Linker&) = default;
};
}  // namespace

TEST(Hierarchy, InstantiateCopiesTheTreeAndRedirectsInnerHandles) {
  Trace t;
  Engine engine;
  auto* tmpl = GameObject::Create("tmpl");
  auto* inner = GameObject::Create("inner", tmpl);
  auto* outside = GameObject::Create("outside");
  auto* l = tmpl->AddComponent<Linker>();
  l->target = inner;
  l->value = 7;
  auto* l2 = inner->AddComponent<Linker>();
  l2->target = outside;
  // This handle points upwards, from the inner object to a component on the root, so redirection
  // has to cover components as well as objects, in both directions.
  l2->peer = l;
  inner->AddComponent<Recorder>(&t, "r");
  t.lines.clear();

  GameObject* copy = GameObject::Instantiate(tmpl);
  ASSERT_NE(copy, tmpl);
  auto* cl = copy->GetComponent<Linker>();
  auto* cinner = copy->Find("inner");
  ASSERT_NE(cinner, nullptr);
  EXPECT_EQ(cl->value, 7);
  EXPECT_EQ(cl->target.Get(), cinner) << "a handle into the tree points at the copy";
  auto* cl2 = cinner->GetComponent<Linker>();
  EXPECT_EQ(cl2->target.Get(), outside) << "a handle out of the tree is kept";
  EXPECT_EQ(cl2->peer.Get(), cl);
  // The copied recorder still points at the same trace. It gets its own Awake even though the
  // original had already woken.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(l->target.Get(), inner) << "the original is unchanged";
}

TEST(Hierarchy, InstantiateOfAnInactiveTemplateStaysInactive) {
  Trace t;
  Engine engine;
  auto* tmpl = GameObject::Create("tmpl");
  tmpl->AddComponent<Recorder>(&t, "r");
  tmpl->SetActive(false);
  t.lines.clear();
  auto* parent = GameObject::Create("parent");
  GameObject* copy = GameObject::Instantiate(tmpl, parent);
  // The parent is active, so it is the inactive state copied from the template that holds the copy
  // back.
  EXPECT_FALSE(copy->ActiveInHierarchy());
  EXPECT_TRUE(t.lines.empty());
  copy->SetActive(true);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(copy->Parent(), parent);
}

TEST(TemplatesTest, BuiltOnceCopiedOnEachUseAndMissingIsNone) {
  Trace t;
  Engine engine;
  Templates::Register("Test/Panel", [&](GameObject& root) {
    auto* title = GameObject::Create("Title", GameObject::Create("Middle", &root));
    title->AddComponent<Recorder>(&t, "title");
  });
  auto* parent = GameObject::Create("canvas");
  GameObject* a = Templates::Instantiate("Test/Panel", parent);
  GameObject* b = Templates::Instantiate("Test/Panel", parent);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name(), "Panel");
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_NE(a->Find("Middle/Title"), nullptr);
  EXPECT_EQ(Templates::BuildCount("Test/Panel"), 1);
  // Two copies leave exactly two pairs of hooks; waking during the single build would have added a
  // third.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"title.Awake", "title.OnEnable", "title.Awake", "title.OnEnable"}))
      << "the kept template itself never wakes";
  LogCapture log(false);
  EXPECT_EQ(Templates::Instantiate("Test/Missing", parent), nullptr);
  EXPECT_TRUE(log.Contains("Test/Missing"));
}
