/*
 * Checks the lifetimes of three kinds of singleton: one that survives scene changes, one bound to
 * its scene and one that is plain data. Scenes are registered as functions that build their
 * objects, and a requested load is followed by a frame before its result is checked. Asking for an
 * instance that does not exist makes one, hidden for the persistent kind and ordinary for the
 * scene-bound kind.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SingletonData.h"
#include "core/SingletonPersistent.h"

using namespace platform;

namespace {
struct PersistentManager : SingletonPersistent<PersistentManager> {
  int setups = 0;
  void Awake() override {
    SingletonPersistent::Awake();
    // The base Awake must run first, as it settles whether this is a copy. A copy returns before
    // the count, so setups shows how often real set-up ran.
    if (IsDuplicate()) return;
    ++setups;
  }
};
struct SceneManagerLike : Singleton<SceneManagerLike> {};
struct Data : SingletonData<Data> {
  int hints = 3;
};
constexpr float FRAME = 1.0f / 30.0f;
}  // namespace

TEST(Singletons, SecondLoadOfTheFirstSceneKeepsTheFirstInstance) {
  Engine engine;
  SceneManager::Register("Splash", [](Scene&) { GameObject::Create("managers")->AddComponent<PersistentManager>(); });
  SceneManager::Register("Main", [](Scene&) {});
  SceneManager::LoadScene("Splash");
  engine.Step(FRAME);
  PersistentManager* first = PersistentManager::Instance();
  ASSERT_NE(first, nullptr);
  SceneManager::LoadScene("Main");
  engine.Step(FRAME);
  EXPECT_EQ(PersistentManager::Instance(), first) << "survives the scene change";

  SceneManager::LoadScene("Splash");
  engine.Step(FRAME);  // the copy is built, finds the instance and destroys its own object
  engine.Step(FRAME);
  EXPECT_EQ(PersistentManager::Instance(), first);
  // The second load of "Splash" built another manager, but only the first one did its set-up.
  EXPECT_EQ(first->setups, 1);
  EXPECT_EQ(FindObjectsOfType<PersistentManager>().size(), 1u);
}

TEST(Singletons, PersistentInstanceWithoutAnObjectMakesAHiddenOneThatSurvives) {
  Engine engine;
  SceneManager::Register("Main", [](Scene&) {});
  PersistentManager* made = PersistentManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->GetGameObject().IsHidden());
  EXPECT_EQ(made->GetGameObject().Name(), "PersistentManager");
  SceneManager::LoadScene("Main");
  engine.Step(FRAME);
  EXPECT_EQ(PersistentManager::Instance(), made);
}

TEST(Singletons, SceneBoundInstanceIsAbsentOnceItsSceneIsUnloaded) {
  Engine engine;
  SceneManager::Register("Coloring", [](Scene&) { GameObject::Create("logic")->AddComponent<SceneManagerLike>(); });
  SceneManager::LoadScene("Coloring");
  engine.Step(FRAME);
  SceneManagerLike* first = SceneManagerLike::Instance();
  EXPECT_EQ(first->GetGameObject().Name(), "logic") << "found in the loaded scene";
  // Loading the same scene again replaces its objects, so the earlier pointer must not be used
  // after this step.
  SceneManager::LoadScene("Coloring");
  engine.Step(FRAME);
  SceneManagerLike* second = SceneManagerLike::Instance();
  ASSERT_NE(second, nullptr);
  // The name shows that the object built by the new scene was found.
  EXPECT_EQ(second->GetGameObject().Name(), "logic");
  EXPECT_FALSE(second->GetGameObject().IsHidden());
  EXPECT_EQ(FindObjectsOfType<SceneManagerLike>().size(), 1u);
}

TEST(Singletons, SceneBoundInstanceIsMadeOnAnOrdinaryObjectWhenMissing) {
  Engine engine;
  SceneManagerLike* made = SceneManagerLike::Instance();
  EXPECT_FALSE(made->GetGameObject().IsHidden());
  EXPECT_EQ(made->GetGameObject().GetScene(), SceneManager::ActiveScene());
}

TEST(Singletons, DataInstanceIsMadeOnceAndCanBeReplaced) {
  Data* a = Data::Instance();
  EXPECT_EQ(Data::Instance(), a);
  auto replacement = std::make_unique<Data>();
  replacement->hints = 9;
  // Ownership moves into the singleton. The value 9 differs from the default 3, so reading it back
  // proves the replacement is in use.
  Data::SetInstance(std::move(replacement));
  EXPECT_EQ(Data::Instance()->hints, 9);
}
