/*
 * Builds and edits the tree of scene objects. An object is owned by its parent's child list or,
 * without a parent, by its scene's root list; Siblings picks that list, and Detach takes the
 * ownership out before a move hands it to another list. Such a move must also renew the scene
 * pointer of the whole subtree. Activation has two flags: activeSelf is the object's own switch,
 * activeInHierarchy the result together with its ancestors. PropagateActive brings a subtree to a
 * new result and then has the engine run the components' hooks.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform(*this) {}

// Without these explicit calls the members would go in reverse order of declaration, components
// before children.
GameObject::~GameObject() {
  // Children first, then components: a component's destructor may still look at children.
  children.clear();
  components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Get();
  // Plain new, because std::make_unique cannot reach the private constructor.
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->scene = parent->scene;
    raw->parent = parent;
    raw->hidden = parent->hidden;
    raw->activeInHierarchy = parent->activeInHierarchy;
    parent->children.push_back(std::move(object));
  } else {
    Scene& scene = engine.TargetScene();
    raw->scene = &scene;
    scene.roots.push_back(std::move(object));
  }
  return raw;
}

GameObject* GameObject::CreateHidden(std::string name) {
  Engine& engine = Engine::Get();
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  raw->hidden = true;
  raw->scene = &engine.Persistent();
  engine.Persistent().roots.push_back(std::move(object));
  return raw;
}

namespace {
// Starts at 1, so a cache that begins at 0 counts as stale. Create and Instantiate do not bump it.
uint64_t hierarchyVersion = 1;
}

uint64_t HierarchyVersion() { return hierarchyVersion; }

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent) root = root->parent;
  Engine& engine = Engine::Get();
  if (root->scene == &engine.Persistent()) return;
  ++hierarchyVersion;
  // Detach must come before the scene changes: it looks for a root in the root list of the scene
  // the object names, and would otherwise search the persistent scene's.
  std::unique_ptr<GameObject> owned = root->Detach();
  root->SetSceneRecursive(&engine.Persistent());
  engine.Persistent().roots.push_back(std::move(owned));
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() { return parent ? parent->children : scene->roots; }

// Relies on the object being in the list Siblings returns; the search result is used unchecked.
// Moving the pointer out first leaves an empty one for erase, so the object survives. The parent
// and scene pointers still name the old place, and the caller must update them.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = Siblings();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene = s;
  for (auto& c : children) c->SetSceneRecursive(s);
}

void GameObject::SetHiddenRecursive(bool h) {
  hidden = h;
  for (auto& c : children) c->SetHiddenRecursive(h);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent; o; o = o->parent)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  ++hierarchyVersion;
  // IsChildOf does not count the object itself, hence the separate test. A cycle would leave the
  // subtree owning itself, unreachable from any scene.
  if (newParent == this || (newParent && newParent->IsChildOf(this))) {
    Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
    return;
  }
  // World values depend on the ancestors, so they are read while the old parent is still in place.
  const Vec3 worldPos = transform.Position();
  const Quat worldRot = transform.Rotation();
  const Vec3 worldScale = transform.LossyScale();

  Scene* targetScene = newParent ? newParent->scene : scene;
  std::unique_ptr<GameObject> owned = Detach();
  parent = newParent;
  SetSceneRecursive(targetScene);
  if (newParent) {
    SetHiddenRecursive(newParent->hidden);
    newParent->children.push_back(std::move(owned));
  } else {
    targetScene->roots.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    Transform* p = transform.Parent();
    transform.localPosition = p ? p->InverseTransformPoint(worldPos) : worldPos;
    transform.localRotation = p ? glm::normalize(glm::inverse(p->Rotation()) * worldRot) : worldRot;
    // Divides the parent's scale out per axis: world scale 6 under a parent scale of 2 gives local
    // 3. An axis the parent flattens to 0 gets 0 instead of a division by zero.
    Vec3 parentScale = p ? p->LossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i) transform.localScale[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
  }
  transform.dirty = false;
  transform.MarkDirty();

  // A move can change the effective state without touching activeSelf, for example when an active
  // object goes under an inactive parent.
  const bool nowActive = activeSelf && (!parent || parent->activeInHierarchy);
  if (nowActive != activeInHierarchy) PropagateActive(nowActive);
}

int GameObject::SiblingIndex() const {
  auto& list = const_cast<GameObject*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after removal: in A, B, C, D, moving A to 2 first
// leaves B, C, D and then gives B, C, A, D. Out-of-range values are clamped, so 9 means 3 here.
void GameObject::SetSiblingIndex(int index) {
  auto& list = Siblings();
  int current = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (current == index) return;
  ++hierarchyVersion;
  std::unique_ptr<GameObject> owned = std::move(list[current]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

// Takes one name per round: "Panel/Title" looks for a child "Panel", then for "Title" below it.
// Among children of the same name the first wins, with no return to the others if the rest of the
// path fails. An empty path gives nullptr, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children)
      if (c->name == part) {
        next = c.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

// The owner is set and the component listed before activation, so its hooks can already reach the
// object and find the component on it. In an inactive object activation is left to
// PropagateActive.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner = this;
  components.push_back(std::move(component));
  Engine& engine = Engine::Get();
  engine.RegisterComponent(raw);
  if (activeInHierarchy) engine.ActivateComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  const bool nowActive = active && (!parent || parent->activeInHierarchy);
  if (nowActive != activeInHierarchy) PropagateActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
  // Flags of the whole subtree change first, so hooks see the final state; then the hooks
  // run depth first. A hook that flips the state again stops the walk for its object.
  std::vector<Ref<GameObject>> changed;
  // An explicit stack; children are pushed last to first so that the first child is popped first,
  // which gives `changed` its depth-first order.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A descendant switched off itself was inactive before and stays so with its subtree,
    // whichever way the ancestors change.
    if (o != this && !o->activeSelf) continue;
    if (o->activeInHierarchy == nowActive) continue;
    o->activeInHierarchy = nowActive;
    changed.emplace_back(o);
    for (size_t i = o->children.size(); i-- > 0;) stack.push_back(o->children[i].get());
  }
  Engine& engine = Engine::Get();
  for (auto& ref : changed) {
    // Hooks may destroy objects or add components, so the handle and the size are tested again on
    // each round and the loop goes by index, not iterator.
    for (size_t i = 0; ref && i < ref->components.size(); ++i) {
      if (ref->activeInHierarchy != nowActive) break;
      Component* c = ref->components[i].get();
      if (c->IsDestroyed()) continue;
      if (nowActive) engine.ActivateComponent(c);
      else engine.DeactivateComponent(c, true);
    }
  }
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) return nullptr;
  Engine& engine = Engine::Get();
  CloneContext ctx;
  CloneContext* previous = CloneContext::Current();
  // While this is set, handles copied by the component copiers register themselves for
  // redirection. The previous context is kept so that nested copying can restore it.
  CloneContext::Current() = &ctx;

  // Objects first (so every copy exists), then components, then redirect handles.
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  auto cloneTree = [&](auto& self, const GameObject* src) -> std::unique_ptr<GameObject> {
    std::unique_ptr<GameObject> copy(new GameObject(src->name));
    copy->layer = src->layer;
    copy->activeSelf = src->activeSelf;
    copy->transform.CopyLocal(src->transform);
    ctx.copies[src] = copy.get();
    pairs.emplace_back(src, copy.get());
    for (const auto& child : src->children) {
      auto c = self(self, child.get());
      c->parent = copy.get();
      copy->children.push_back(std::move(c));
    }
    return copy;
  };
  std::unique_ptr<GameObject> root = cloneTree(cloneTree, original);
  for (auto& [src, copy] : pairs) {
    for (const auto& comp : src->components) {
      if (comp->IsDestroyed()) continue;
      if (!comp->copier) {
        Log::Error("Instantiate: a component of '" + src->name + "' cannot be copied and was left out");
        continue;
      }
      std::unique_ptr<Component> c = comp->copier(*comp);
      c->owner = copy;
      ctx.copies[comp.get()] = c.get();
      copy->components.push_back(std::move(c));
    }
  }
  // Needs every copied object and component in ctx.copies, so it follows both passes, and it
  // precedes the hooks, which then see redirected handles. Handles to targets outside the tree
  // keep them.
  ctx.ApplyFixups();
  CloneContext::Current() = previous;

  GameObject* raw = root.get();
  Scene& scene = parent ? *parent->scene : engine.TargetScene();
  raw->parent = parent;
  raw->SetSceneRecursive(&scene);
  raw->SetHiddenRecursive(parent ? parent->hidden : false);
  if (parent) parent->children.push_back(std::move(root));
  else scene.roots.push_back(std::move(root));
  // Every copy starts inactive and then activates like a new object would.
  for (auto& [src, copy] : pairs) {
    // New objects are constructed with this flag true, and PropagateActive skips objects already
    // in the wanted state, so without the reset no hook would run.
    copy->activeInHierarchy = false;
    for (auto& c : copy->components) engine.RegisterComponent(c.get());
  }
  const bool active = raw->activeSelf && (!parent || parent->activeInHierarchy);
  if (active) raw->PropagateActive(true);
  return raw;
}

}  // namespace platform
