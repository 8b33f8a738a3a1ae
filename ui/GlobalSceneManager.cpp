/*
 * Loads scenes by name and reacts once a scene has loaded. LoadScene notes the active scene before
 * asking for the next, and the loaded handler compares that note to tell a return from colouring
 * from other arrivals in the main scene. Awake subscribes the handler and OnDestroy removes it.
 */
#include "ui/GlobalSceneManager.h"

#include <cassert>

#include "ui/SceneNames.h"
#include "ui/SceneSwitcher.h"

using namespace platform;

void GlobalSceneManager::Awake() {
  SingletonPersistent<GlobalSceneManager>::Awake();
  // A duplicate leaves `subscribed` false, so its OnDestroy removes nothing.
  if (IsDuplicate()) return;
  loadedToken = SceneManager::OnSceneLoaded().Add([this](Scene& scene) { OnSceneLoaded(scene); });
  subscribed = true;
}

void GlobalSceneManager::OnDestroy() {
  if (subscribed) SceneManager::OnSceneLoaded().Remove(loadedToken);
  subscribed = false;
}

void GlobalSceneManager::LoadScene(const std::string& sceneName) {
  Scene* active = SceneManager::ActiveScene();
  prevScene = active ? active->Name() : std::string();
  SceneManager::LoadScene(sceneName);
}

void GlobalSceneManager::OnSceneLoaded(Scene& scene) {
  const std::string& name = scene.Name();
  if (name != SceneNames::SPLASH) SceneSwitcher::Instance()->FadeIn();
  if (name != SceneNames::MAIN || prevScene != SceneNames::COLORING) return;
  if (!host) {
    assert(!"GlobalSceneManager: the splash scene hands in a SceneReturnHost");
    Log::Error("GlobalSceneManager: no SceneReturnHost; the artwork just edited is not refreshed");
    return;
  }
  host->ReloadCurrentImage();
  host->ShowInterstitial();
}
