#pragma once
// Scene objects: a name, an active flag, a transform, components and children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ApiCheck.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

/// A node of a scene. The scene owns root objects; an object owns its components and its
/// children. Create objects with Create; destroy them with Object::Destroy (deferred to the
/// end of the frame). Raw pointers are valid until then; keep Ref<GameObject> across frames.
class GameObject final : public Object {
 public:
  /// Creates an active object in the active scene, as the last child of `parent` when given.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  /// Creates a hidden object that survives scene loads and is not found by type searches.
  static GameObject* CreateHidden(std::string name);
  /// Copies `original` with its children and components (which must be copyable; see
  /// Component). Handles inside the copied tree that point into it are redirected to the
  /// copies. The copy is placed under `parent` (or as a root of the active scene), keeps
  /// the original's local transform and runs its creation and enable hooks when active.
  static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  /// Moves the object's root to the persistent scene that is never unloaded.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string n) { name = std::move(n); }
  int layer = 0;

  bool ActiveSelf() const { return activeSelf; }
  /// Active itself and all its ancestors.
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// Runs enable or disable hooks (and first creation hooks) in the subtree whose state changes.
  void SetActive(bool active);
  /// Hidden objects are not listed by type searches.
  bool IsHidden() const { return hidden; }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  Scene* GetScene() const { return scene; }

  GameObject* Parent() const { return parent; }
  /// Re-parents as the last child (nullptr: root of the object's scene). With
  /// `worldPositionStays` the world position, rotation and scale are kept, otherwise the
  /// local values are. Refuses (and logs) a parent inside this object's own subtree.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  size_t ChildCount() const { return children.size(); }
  GameObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
  /// Index among the parent's children (or the scene's roots).
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Finds a descendant by a path of names separated by "/", e.g. "Panel/Title".
  GameObject* Find(std::string_view path) const;
  bool IsChildOf(const GameObject* ancestor) const;

  /// Adds a component constructed from `args`; its creation hook runs at once when the
  /// object is active in the hierarchy, otherwise at its first activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_copy_constructible_v<T>) {
      raw->copier = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth first, this object first; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return components.size(); }
  /// The component at `index`; an index past ComponentCount() is refused (ApiCheck): nullptr.
  Component* ComponentAt(size_t index) const {
    if (index < components.size()) [[likely]]
      return components[index].get();
    ApiCheck(false, "GameObject::ComponentAt: index past the last component");
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Transform;
  explicit GameObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children) child->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool nowActive);
  std::vector<std::unique_ptr<GameObject>>& Siblings();
  /// Detaches from parent or scene and returns ownership.
  std::unique_ptr<GameObject> Detach();
  void SetSceneRecursive(Scene* s);
  void SetHiddenRecursive(bool h);

  std::string name;
  Transform transform;
  Scene* scene = nullptr;
  GameObject* parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool hidden = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

}  // namespace platform
