/*
 * Checks scene loading and object lookup with an engine stepped by hand. LoadScene only requests a
 * load, which is carried out at the end of a step, so the tests step before they look at the
 * result. Registered builders fill a scene when it loads, and the recorded hooks show the order of
 * teardown and creation.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace platform;

TEST(Scenes, LoadIsDeferredAndReplacesTheSceneButNotPersistentObjects) {
  Trace t;
  Engine engine;
  SceneManager::Register("A", [&](Scene&) { GameObject::Create("inA")->AddComponent<Recorder>(&t, "inA"); });
  SceneManager::Register("B", [&](Scene&) { GameObject::Create("inB")->AddComponent<Recorder>(&t, "inB"); });
  SceneManager::LoadScene("A");
  engine.Step(FRAME);
  ASSERT_EQ(SceneManager::ActiveScene()->Name(), "A");
  auto* keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);

  // Drops the hooks of loading A, so the comparison below covers only the change to B.
  t.lines.clear();
  SceneManager::LoadScene("B");
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "A") << "nothing happens before the end of the frame";
  std::vector<std::string> atLoad;
  SceneManager::OnSceneLoaded().Add([&](Scene& s) {
    // Copied inside the callback, since the list goes on growing after the report.
    atLoad = t.lines;
    EXPECT_EQ(s.Name(), "B");
  });
  engine.Step(FRAME);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
  EXPECT_TRUE(keep);
  // Unload hooks, then the new objects' creation hooks, then the report, then Start.
  EXPECT_EQ(atLoad, (std::vector<std::string>{"inA.OnDisable", "inA.OnDestroy", "inB.Awake", "inB.OnEnable"}));
  engine.Step(FRAME);
  EXPECT_TRUE(t.Has("inB.Start"));
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
  Engine engine;
  LogCapture log(false);
  SceneManager::LoadScene("Nope");
  engine.Step(FRAME);
  EXPECT_TRUE(log.Contains("Nope"));
  // The failed load leaves the engine with the scene it already had.
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Untitled");
}

TEST(Scenes, FindByTypeSkipsHiddenInactiveAndDoomedObjects) {
  Engine engine;
  struct Marker : Component {};
  auto* hidden = GameObject::CreateHidden("h")->AddComponent<Marker>();
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  auto* inactive = GameObject::Create("i");
  inactive->AddComponent<Marker>();
  inactive->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
  auto* live = GameObject::Create("l")->AddComponent<Marker>();
  EXPECT_EQ(FindObjectOfType<Marker>(), live);
  // No step follows: a doomed object is left out of the search before it is really destroyed.
  Object::Destroy(&live->GetGameObject());
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  (void)hidden;
}

TEST(Scenes, HiddenObjectsSurviveLoads) {
  Engine engine;
  SceneManager::Register("A", [](Scene&) {});
  // Not marked with DontDestroyOnLoad: being hidden is enough to survive both loads.
  Ref<GameObject> h(GameObject::CreateHidden("h"));
  SceneManager::LoadScene("A");
  engine.Step(FRAME);
  SceneManager::LoadScene("A");
  engine.Step(FRAME);
  EXPECT_TRUE(h);
  EXPECT_TRUE(h->IsHidden());
}
