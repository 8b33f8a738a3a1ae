/*
 * Hands out the roots as a fresh list of pointers; the scene keeps ownership.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace platform {

Scene::Scene(std::string sceneName, bool keptAcrossLoads) : name(std::move(sceneName)), persistent(keptAcrossLoads) {}

// Destroying `roots` needs the complete GameObject, which the header only forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (const auto& r : roots) out.push_back(r.get());
  return out;
}

}  // namespace platform
