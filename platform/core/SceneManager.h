#pragma once
// Scenes registered by name as builder functions, loaded one at a time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

class Scene;

/// Builds the objects of a freshly created, already active scene.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  /// Registers (or replaces) the builder of a scene name.
  static void Register(const std::string& name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);
  /// Asks for `name` to replace the current scene at the end of this frame (at the start of
  /// the next frame when asked outside a frame). Every object of the current scene except
  /// the persistent ones is destroyed; then the builder runs, the new objects' creation
  /// hooks run, OnSceneLoaded is raised, and their Start follows in the next frame.
  /// Unknown names are logged and ignored. A later request in the same frame wins.
  static void LoadScene(const std::string& name);
  static Scene* ActiveScene();
  /// The scene that holds persistent and hidden objects.
  static Scene* PersistentScene();
  /// The active scene first, then the persistent one.
  static std::vector<Scene*> LoadedScenes();
  /// Raised after a scene has been built, before its objects start.
  static Event<Scene&>& OnSceneLoaded();
};

}  // namespace platform
