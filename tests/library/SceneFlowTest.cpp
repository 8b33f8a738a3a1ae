// Scene changes through the switcher and the global scene manager: what a freshly loaded
// scene sets off, and when.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"
#include "ui/GlobalSceneManager.h"
#include "ui/SceneNames.h"
#include "ui/SceneSwitcher.h"

namespace {

using namespace platform;
using ::testing::ElementsAre;

constexpr float FRAME = 1.0f / 30.0f;
// Six frames of FRAME length. The waits in the tests are chosen around this value, so a longer
// fade needs longer waits.
constexpr float FADE = 0.2f;

// Writes into the same log as the scene loaders, so one list shows the order of loads, fades and
// host calls. The log pointer must be set before the host is called.
struct Recorder : SceneReturnHost {
  std::vector<std::string>* log = nullptr;
  void ReloadCurrentImage() override { log->push_back("reload"); }
  void ShowInterstitial() override { log->push_back("interstitial"); }
};

std::shared_ptr<const AnimatorController> FadeController() {
  auto out = std::make_shared<AnimationClip>(SceneSwitcher::FADE_OUT);
  out->SetLength(FADE);
  // The event sits at the very end of the clip and is what reports the finished fade-out to the
  // switcher. Without it a switcher with an animator would not be told that the fade is over.
  out->AddEvent(FADE, "done", [](GameObject& root) { root.GetComponent<SceneSwitcher>()->OnFadeOutComplete(); });
  auto in = std::make_shared<AnimationClip>(SceneSwitcher::FADE_IN);
  in->SetLength(FADE);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Idle").AddState(SceneSwitcher::FADE_OUT, out).AddState(SceneSwitcher::FADE_IN, in);
  return controller;
}

// The parameter says whether the switcher gets an Animator: true plays the fade clips, false
// changes scenes without them.
class SceneFlow : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    const bool fade = GetParam();
    SceneManager::Register(SceneNames::SPLASH, [this, fade](Scene&) {
      log.push_back("loaded Splash");
      GameObject* object = GameObject::Create("SceneSwitcher");
      if (fade) object->AddComponent<Animator>(FadeController());
      object->AddComponent<SceneSwitcher>();
      auto recorder = std::make_shared<Recorder>();
      recorder->log = &log;
      GameObject::Create("GlobalSceneManager")->AddComponent<GlobalSceneManager>()->host = recorder;
      SceneSwitcher::Instance()->FadeOutToScene(SceneNames::MAIN);  // as the gallery manager does
    });
    // These scenes create no objects. The switcher and the global manager made in Splash have to
    // outlive its unloading, since the tests reach them through Instance() afterwards.
    for (const char* name : {SceneNames::MAIN, SceneNames::COLORING})
      SceneManager::Register(name, [this, name](Scene&) { log.push_back(std::string("loaded ") + name); });
    SceneSwitcher::OnFadeInDone.Add([this] {
      // Null in the runs without a fade; there the moment of the call cannot be checked and counts
      // as on time.
      Animator* animator = SceneSwitcher::Instance()->animator.Get();
      // Listeners run inside FadeIn, before the fade-in animation has moved.
      const bool atStart = !animator ||
                           (animator->IsInState(SceneSwitcher::FADE_IN) && animator->CurrentStateTime() == 0);
      log.push_back(atStart ? "fade in" : "fade in late");
    });
  }

  // The listener captures this fixture, so it is removed before the engine and the fixture go
  // away.
  void TearDown() override {
    SceneSwitcher::OnFadeInDone.Clear();
    engine.reset();
  }

  // Runs whole frames until the time is covered: 0.5 s takes at least 15 frames, enough for a
  // fade-out and a fade-in of six frames each.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += FRAME) engine->Step(FRAME);
  }

  // The recorder and the loaders hold this by plain pointer, so it must outlive the engine, which
  // TearDown destroys first.
  std::vector<std::string> log;
  std::unique_ptr<Engine> engine;
};

TEST_P(SceneFlow, OnlyAReturnFromColouringRefreshesAndOffersAnInterstitialOnce) {
  SceneManager::LoadScene(SceneNames::SPLASH);
  Step(0.5f);
  EXPECT_THAT(log, ElementsAre("loaded Splash", "loaded Main", "fade in")) << "Splash itself does not fade in";
  EXPECT_EQ(GlobalSceneManager::Instance()->prevScene, SceneNames::SPLASH);

  log.clear();
  SceneSwitcher::Instance()->FadeOutToScene(SceneNames::COLORING);
  Step(0.5f);
  SceneSwitcher::Instance()->FadeOutToScene(SceneNames::MAIN);
  Step(0.5f);
  // The reload and the interstitial come after the fade-in notice of Main, and opening Coloring
  // brings neither.
  EXPECT_THAT(log, ElementsAre("loaded Coloring", "fade in", "loaded Main", "fade in", "reload", "interstitial"));

  log.clear();
  // Main was entered from Coloring just before; a second load must not repeat the refresh.
  SceneSwitcher::Instance()->FadeOutToScene(SceneNames::MAIN);
  Step(0.5f);
  EXPECT_THAT(log, ElementsAre("loaded Main", "fade in")) << "Main from Main";
}

TEST_P(SceneFlow, TheSceneLoadsWhenTheFadeOutEnds) {
  SceneManager::LoadScene(SceneNames::SPLASH);
  // Two frames are about 0.07 s, well inside the 0.2 s fade, so only the run without an animator
  // may have reached Main.
  engine->Step(FRAME);
  engine->Step(FRAME);
  if (GetParam()) EXPECT_EQ(SceneManager::ActiveScene()->Name(), SceneNames::SPLASH) << "still fading out";
  else EXPECT_EQ(SceneManager::ActiveScene()->Name(), SceneNames::MAIN) << "no fade: at once";
  Step(FADE + 0.1f);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), SceneNames::MAIN);
}

// Bool() runs each test with false and true, and the lambda turns these into the name endings
// NoFade and Fade.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutFade, SceneFlow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Fade" : "NoFade"; });

}  // namespace
