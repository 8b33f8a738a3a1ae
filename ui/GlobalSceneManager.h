#pragma once
// Loads scenes, remembers the scene it came from and reacts to every freshly loaded scene.
#include <memory>
#include <string>

#include "core/SingletonPersistent.h"
#include "platform/core/Core.h"
#include "ui/SceneReturnHost.h"

/// Persistent; placed in the first scene. On every loaded scene other than "Splash" it starts
/// the switcher's fade-in; on "Main" loaded coming from "Coloring" it asks its host to
/// refresh the current artwork and then to offer an interstitial, once per return.
class GlobalSceneManager : public SingletonPersistent<GlobalSceneManager> {
 public:
  GlobalSceneManager() = default;
  GlobalSceneManager(const GlobalSceneManager&) = default;

  /// The scene that was active when the last load was asked for; empty before the first.
  std::string prevScene;
  /// The game's answers to a return from colouring (set by the splash scene's builder).
  std::shared_ptr<SceneReturnHost> host;

  /// Records prevScene, then asks for `sceneName` to replace the current scene.
  void LoadScene(const std::string& sceneName);

 protected:
  /// Subscribes to the scene-loaded report here rather than at start, so that a load asked
  /// for in the first frame is never missed.
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(platform::Scene& scene);
  platform::EventToken loadedToken{};
  bool subscribed = false;
};
