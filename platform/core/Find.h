#pragma once
// Finding components by type across the loaded scenes.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {

/// The first component of type T in the loaded scenes (active scene first, depth first in
/// hierarchy order). Hidden objects and objects awaiting destruction are skipped; inactive
/// ones only with `includeInactive`.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* scene : SceneManager::LoadedScenes())
    for (GameObject* root : scene->RootObjects()) {
      if (root->IsHidden() || root->IsDestroyRequested()) continue;
      for (T* t : root->GetComponentsInChildren<T>(includeInactive))
        if (!t->IsDestroyRequested() && !t->GetGameObject().IsDestroyRequested()) return t;
    }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (GameObject* root : scene->RootObjects()) {
      if (root->IsHidden() || root->IsDestroyRequested()) continue;
      for (T* t : root->GetComponentsInChildren<T>(includeInactive))
        if (!t->IsDestroyRequested() && !t->GetGameObject().IsDestroyRequested()) out.push_back(t);
    }
  return out;
}

}  // namespace platform
