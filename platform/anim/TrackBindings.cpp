#include "platform/anim/TrackBindings.h"

#include "platform/core/GameObject.h"

namespace platform {

GameObject* TrackBindings::Resolve(GameObject& root, const std::string& path) {
  if (path.empty()) return &root;
  Ref<GameObject>& ref = found[path];
  GameObject* target = ref.Get();
  // A target that moved out of the tree no longer belongs to this animation.
  if (!target || target->IsDestroyRequested() || !target->IsChildOf(&root)) {
    target = root.Find(path);
    ref = target;
  }
  return target && !target->IsDestroyRequested() ? target : nullptr;
}

}  // namespace platform
