/*
 * Drives the world one frame at a time and carries components through their hooks. Step advances
 * the clock and then runs the phases in a fixed order. Components sit in lists of weak handles:
 * registration adds one to all of them, activation runs Awake and OnEnable and queues Start, and
 * the update passes skip those not started or not active. Requested destruction and scene loads
 * stay queued until Step reaches a point outside the update passes.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/ApiCheck.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
Engine* currentEngine = nullptr;
// A frame never runs more fixed steps than this, so a long stall cannot spiral.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 10;
}  // namespace

Engine::Engine()
    : persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      activeScene(std::make_unique<Scene>("Untitled")) {
  assert(!currentEngine && "only one Engine at a time");
  currentEngine = this;
}

Engine::~Engine() {
  // Tear down as a scene unload would, so that destruction hooks run; then drop the rest.
  for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
    while (!scene->roots.empty()) DestroyNow(scene->roots.back().get());
  }
  routines.StopAll();
  calls.CancelAll();
  MainThread::Drain();
  // Module states go last: the hooks above still reach them (a renderer frees its draw item).
  modules.Clear();
  // Cleared last, because destruction hooks and module states may still ask for the running
  // engine.
  currentEngine = nullptr;
}

ModuleStore& DetachedModuleStore() {
  static ModuleStore store;
  ApiCheck(false, "platform state used while no Engine runs");
  return store;
}

void Engine::NotifyQuit() {
  // The flag is set before any hook runs, so a hook that calls NotifyQuit again returns at once.
  if (quitNotified) return;
  quitNotified = true;
  // Collected first: a hook may change the hierarchy.
  std::vector<Ref<Component>> listening;
  auto visit = [&](GameObject& object, auto&& self) -> void {
    if (!object.ActiveInHierarchy()) return;
    for (Component* c : object.GetComponents<Component>())
      if (!c->IsDestroyed() && c->IsActiveAndEnabled()) listening.emplace_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) self(*object.Child(i), self);
  };
  for (Scene* scene : {persistentScene.get(), activeScene.get()})
    if (scene)
      for (size_t i = 0; i < scene->RootCount(); ++i) visit(*scene->Root(i), visit);
  for (const Ref<Component>& c : listening)
    if (c) c->OnApplicationQuit();
  applicationQuit.Invoke();
}

Engine& Engine::Get() {
  assert(currentEngine && "no Engine is running");
  return *currentEngine;
}

Engine* Engine::Current() { return currentEngine; }

Scene& Engine::TargetScene() { return *activeScene; }

EventToken Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
  return phaseHandlers[phase].Add(std::move(handler));
}

void Engine::RemovePhaseHandler(FramePhase phase, EventToken token) { phaseHandlers[phase].Remove(token); }

void Engine::RunHandlers(FramePhase phase) {
  auto it = phaseHandlers.find(phase);
  if (it != phaseHandlers.end()) it->second.Invoke();
}

void Engine::Step(float frameSeconds) {
  if (!std::isfinite(frameSeconds) || frameSeconds < 0) frameSeconds = 0;
  inFrame = true;
  // Raised before anything runs, so a call scheduled in the previous frame passes RunDue's test
  // for a later frame.
  clock.frameCount++;
  clock.unscaledDeltaTime = frameSeconds;
  clock.unscaledTime += frameSeconds;
  clock.deltaTime = frameSeconds * clock.timeScale;
  clock.gameTime += clock.deltaTime;
  clock.fixedAccumulator += clock.deltaTime;

  MainThread::Drain();
  if (sceneLoadPending) ProcessSceneLoad();
  RunHandlers(FramePhase::Input);
  RunHandlers(FramePhase::UIEvents);
  RunFixedUpdates();
  RunStartsAndUpdates();
  calls.RunDue();
  routines.ResumeDue();
  RunLateUpdates();
  RunHandlers(FramePhase::Render);
  RunHandlers(FramePhase::EndOfFrame);
  routines.ResumeEndOfFrame();
  ProcessDestroys();
  if (sceneLoadPending) ProcessSceneLoad();
  CompactLists();
  inFrame = false;
}

void Engine::RunFixedUpdates() {
  const double step = Time::FIXED_DELTA_TIME;
  int steps = 0;
  // The tolerance lets a sum that rounding left just under 0.02 count as a full step. A frame of
  // 0.05 s runs two steps and carries 0.01 s over.
  while (clock.fixedAccumulator + 1e-9 >= step) {
    clock.fixedAccumulator -= step;
    // After a 1 s stall ten steps run, and the eleventh pass drops the remaining time.
    if (++steps > MAX_FIXED_STEPS_PER_FRAME) {
      clock.fixedAccumulator = 0;
      break;
    }
    clock.inFixedStep = true;
    // The count is taken once, so components added by a hook wait for the next pass; indexing
    // stays valid when the list grows.
    for (size_t i = 0, n = fixedList.size(); i < n; ++i) {
      Component* c = fixedList[i].Get();
      if (c && (c->hooks & Component::FIXED_UPDATE_HOOK) && c->started && c->IsActiveAndEnabled()) c->FixedUpdate();
    }
    clock.inFixedStep = false;
  }
}

void Engine::RunStartsAndUpdates() {
  // Start runs for components that became enabled before this frame began.
  std::vector<Ref<Component>> starting;
  // Swapped out so that components enabled by a Start below land in the emptied list and start
  // next frame.
  starting.swap(pendingStart);
  for (auto& ref : starting) {
    Component* c = ref.Get();
    // Registration and activation can both queue the same component; its second entry ends here.
    if (!c || c->started) continue;
    if (!c->IsActiveAndEnabled() || !c->awoken) {
      pendingStart.push_back(ref);
      continue;
    }
    // Set first, so that a component toggling itself inside Start is not queued again.
    c->started = true;
    c->Start();
  }
  for (size_t i = 0, n = updateList.size(); i < n; ++i) {
    Component* c = updateList[i].Get();
    if (c && (c->hooks & Component::UPDATE_HOOK) && c->started && c->IsActiveAndEnabled()) c->Update();
  }
}

void Engine::RunLateUpdates() {
  for (size_t i = 0, n = lateList.size(); i < n; ++i) {
    Component* c = lateList[i].Get();
    if (c && (c->hooks & Component::LATE_UPDATE_HOOK) && c->started && c->IsActiveAndEnabled()) c->LateUpdate();
  }
}

// Runs at the end of Step, when no pass is walking the lists. The base FixedUpdate, Update and
// LateUpdate clear their own hook bit, so a class without an override is called once and then
// dropped from that list.
void Engine::CompactLists() {
  auto compact = [](std::vector<Ref<Component>>& list, unsigned hook) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [hook](const Ref<Component>& r) { return !r || !(r->hooks & hook); }),
        list.end());
  };
  compact(fixedList, Component::FIXED_UPDATE_HOOK);
  compact(updateList, Component::UPDATE_HOOK);
  compact(lateList, Component::LATE_UPDATE_HOOK);
}

void Engine::RegisterComponent(Component* c) {
  Ref<Component> ref(c);
  fixedList.push_back(ref);
  updateList.push_back(ref);
  lateList.push_back(ref);
  pendingStart.push_back(ref);
}

void Engine::ActivateComponent(Component* c) {
  Ref<Component> ref(c);
  if (!c->awoken) {
    c->awoken = true;
    c->Awake();
    // Awake may destroy the component, so `c` must not be touched unless `ref` still holds it.
    if (!ref) return;
  }
  // A disabled component gets Awake but not OnEnable. Activity is read here, after Awake, because
  // Awake may have changed it.
  if (c->enabled && !c->enableHookDone && c->owner->ActiveInHierarchy() && !c->IsDestroyRequested()) {
    c->enableHookDone = true;
    c->OnEnable();
    if (ref && !c->started) pendingStart.push_back(ref);
  }
}

void Engine::DeactivateComponent(Component* c, bool stopRoutines) {
  if (c->enableHookDone) {
    // Cleared before OnDisable, so a nested deactivation does not call the hook twice.
    c->enableHookDone = false;
    c->OnDisable();
  }
  if (stopRoutines) routines.StopAllOf(c);
}

void Engine::RequestDestroy(Object* object) {
  if (!object || object->destroyRequested || object->IsDestroyed()) return;
  object->destroyRequested = true;
  pendingDestroy.emplace_back(object);
}

void Engine::ProcessDestroys() {
  // Destruction hooks may destroy more; keep going until nothing is left (bounded).
  for (int round = 0; round < 64 && !pendingDestroy.empty(); ++round) {
    // Requests made by hooks go to the emptied queue and form the next round; what is left after
    // 64 rounds waits for the next call.
    std::vector<RefBase> batch;
    batch.swap(pendingDestroy);
    for (RefBase& ref : batch) {
      Object* o = ref.RawGet();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  Ref<Component> ref(c);
  c->destroyRequested = true;
  DeactivateComponent(c, true);
  if (ref && c->awoken) c->OnDestroy();
  if (!ref) return;
  // Stopped a second time to catch routines that OnDestroy started.
  routines.StopAllOf(c);
  calls.CancelAllOf(c);
  auto& list = c->owner->components;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Moved out first, so the destructor runs at the end of this block, when the owner's list no
    // longer holds the component.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

void Engine::DestroyNow(GameObject* root) {
  Ref<GameObject> rootRef(root);
  // Gather the subtree in depth-first order; hooks below see a consistent list.
  std::vector<Ref<GameObject>> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested = true;
    tree.emplace_back(o);
    // Pushed in reverse so that the first child is popped first: children A and B give root, A,
    // A's subtree, then B.
    for (size_t i = o->children.size(); i-- > 0;) stack.push_back(o->children[i].get());
  }
  // The gathered tree is disabled before the next loop calls the first OnDestroy. Hooks may add
  // components, hence the index and a size read anew each time.
  for (auto& ref : tree) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component* c = o->components[i].get();
      c->destroyRequested = true;
      DeactivateComponent(c, true);
    }
  }
  for (auto& ref : tree) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component* c = o->components[i].get();
      if (c->awoken) c->OnDestroy();
      routines.StopAllOf(c);
      calls.CancelAllOf(c);
    }
  }
  // A hook may already have destroyed the root by another route.
  if (!rootRef) return;
  calls.CancelAllOf(root);
  std::unique_ptr<GameObject> owned = root->Detach();
  owned.reset();
}

void Engine::RequestSceneLoad(const std::string& name) {
  if (!sceneBuilders.count(name)) {
    Log::Error("cannot load scene '" + name + "': no such scene is registered");
    return;
  }
  pendingSceneLoad = name;
  sceneLoadPending = true;
}

void Engine::ProcessSceneLoad() {
  // Flag and name are taken before hooks and the builder run, since these may request another
  // load, which then stays pending for the next check.
  sceneLoadPending = false;
  const std::string name = pendingSceneLoad;
  // Unload: every object of the current scene goes, persistent ones stay.
  Scene* old = activeScene.get();
  while (!old->roots.empty()) DestroyNow(old->roots.back().get());
  ProcessDestroys();
  // Made active before the builder runs, so TargetScene already gives the new scene.
  activeScene = std::make_unique<Scene>(name);
  auto it = sceneBuilders.find(name);
  if (it != sceneBuilders.end()) it->second(*activeScene);
  sceneLoaded.Invoke(*activeScene);
}

}  // namespace platform
