#pragma once
// A scene: a named set of root objects, loaded and unloaded as a whole.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  /// The scene of objects that survive scene loads.
  bool IsPersistent() const { return persistent; }
  size_t RootCount() const { return roots.size(); }
  GameObject* Root(size_t index) const { return index < roots.size() ? roots[index].get() : nullptr; }
  /// The root objects in order, hidden ones included.
  std::vector<GameObject*> RootObjects() const;

 private:
  friend class GameObject;
  friend class Engine;
  std::string name;
  bool persistent;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace platform
