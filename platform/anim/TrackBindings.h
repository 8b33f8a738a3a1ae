#pragma once
// Lookup of the objects that an animation's tracks address under its root.
#include <string>
#include <unordered_map>

#include "platform/core/Object.h"

namespace platform {

class GameObject;

/// Remembers, per path, the object found under a root. Copies start empty, so a copied
/// animator finds the objects of its own tree.
class TrackBindings {
 public:
  TrackBindings() = default;
  TrackBindings(const TrackBindings&) {}
  TrackBindings& operator=(const TrackBindings&) {
    found.clear();
    return *this;
  }

  /// The object at `path` under `root` ("" is the root), or nullptr when there is none
  /// (a missing or destroyed object is looked up again next time).
  GameObject* Resolve(GameObject& root, const std::string& path);

 private:
  std::unordered_map<std::string, Ref<GameObject>> found;
};

}  // namespace platform
