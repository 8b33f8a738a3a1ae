/*
 * Forwards scene calls to the running engine, which holds the builders, the scenes and the load
 * event; nothing is stored here.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  Engine::Get().SceneBuilders()[name] = std::move(builder);
}

// Counting instead of indexing keeps a query from adding an empty builder under that name.
bool SceneManager::IsRegistered(const std::string& name) { return Engine::Get().SceneBuilders().count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) { Engine::Get().RequestSceneLoad(name); }

Scene* SceneManager::ActiveScene() { return Engine::Get().Active(); }

Scene* SceneManager::PersistentScene() { return &Engine::Get().Persistent(); }

std::vector<Scene*> SceneManager::LoadedScenes() {
  Engine& e = Engine::Get();
  return {e.Active(), &e.Persistent()};
}

Event<Scene&>& SceneManager::OnSceneLoaded() { return Engine::Get().SceneLoaded(); }

}  // namespace platform
