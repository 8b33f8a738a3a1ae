/*
 * Changes scenes behind a fade: FadeOutToScene keeps the scene's name until the fade-out animation
 * calls OnFadeOutComplete, which loads it; FadeIn plays the uncovering half.
 */
#include "ui/SceneSwitcher.h"

#include "ui/GlobalSceneManager.h"

using namespace platform;

void SceneSwitcher::Awake() {
  SingletonPersistent<SceneSwitcher>::Awake();
  // A duplicate stops before it picks up an animator.
  if (IsDuplicate()) return;
  if (!animator) animator = GetGameObject().GetComponent<Animator>();
}

void SceneSwitcher::FadeOutToScene(const std::string& scene) {
  sceneToLoad = scene;
  if (Animator* a = animator.Get()) {
    a->Play(FADE_OUT, 0, 0);
    return;
  }
  GlobalSceneManager::Instance()->LoadScene(sceneToLoad);
}

void SceneSwitcher::OnFadeOutComplete() { GlobalSceneManager::Instance()->LoadScene(sceneToLoad); }

void SceneSwitcher::FadeIn() {
  if (Animator* a = animator.Get()) a->Play(FADE_IN, 0, 0);
  OnFadeInDone.Invoke();
}
