#pragma once
// The frame loop: one Step advances one frame through every phase in a fixed order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/detail/ModuleStore.h"

namespace platform {

class Component;
class GameObject;
class Scene;

/// Slots where other engine modules plug into the frame.
enum class FramePhase {
  Input,       ///< 1. read input into this frame's touch and pointer state
  UIEvents,    ///< 2. the widget event system sends pointer events
  Render,      ///< 7. every camera, then the screen canvases
  EndOfFrame,  ///< 8. before end-of-frame routines resume (read-back of render targets)
};

/// The running engine; exactly one exists while the game or a test runs. It owns the whole
/// world: scenes, routines, delayed calls, the clock and every platform module's state
/// (input, widget events, draw items, colliders, templates, tweens, ...), so a new engine
/// starts from nothing. A frame:
///   0. work posted to the main thread; a scene load asked for outside a frame
///   1. Input handlers    2. UIEvents handlers
///   3. fixed updates, one per 0.02 s of accumulated scaled time
///   4. Start of components not yet started, then Update
///   5. due delayed calls, then routines waiting for the next frame, seconds or a condition
///   6. LateUpdate        7. Render handlers
///   8. EndOfFrame handlers, then routines waiting for the end of the frame
///   9. destruction of what was destroyed this frame, then a requested scene load
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; asserts that one exists.
  static Engine& Get();
  static Engine* Current();

  /// Advances one frame of `frameSeconds` (unscaled; the clock scales it).
  void Step(float frameSeconds);
  bool InFrame() const { return inFrame; }

  EventToken AddPhaseHandler(FramePhase phase, std::function<void()> handler);
  void RemovePhaseHandler(FramePhase phase, EventToken token);

  /// This engine's instance of module state `T`, made on first use and destroyed with the
  /// engine after its scenes (the newest state first). Modules reach it through EngineState.
  template <class T>
  T& State() {
    return modules.Get<T>();
  }

  RoutineScheduler& Routines() { return routines; }
  DelayedCalls& Calls() { return calls; }

  /// The game asks to end the run; the window loop stops after this frame.
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  /// Ends the run, by any route (a quit asked for, the window closed, the last frame of a
  /// limited run): the first call runs OnApplicationQuit of every enabled component of an
  /// active object, the place to save, then raises OnApplicationQuit. Later calls do nothing.
  void NotifyQuit();
  /// Raised by the host program when the application goes to the background (true) and
  /// when it comes back (false).
  Event<bool>& OnApplicationPause() { return applicationPause; }
  /// Raised once by NotifyQuit, before anything is torn down.
  Event<>& OnApplicationQuit() { return applicationQuit; }

  struct Clock {
    double gameTime = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
  };
  Clock& GetClock() { return clock; }

  // Used by GameObject, Component and SceneManager.
  Scene& TargetScene();
  Scene& Persistent() { return *persistentScene; }
  Scene* Active() { return activeScene.get(); }
  void RegisterComponent(Component* component);
  void ActivateComponent(Component* component);
  void DeactivateComponent(Component* component, bool stopRoutines);
  void RequestDestroy(Object* object);
  /// Runs the destruction of a whole object tree now (scene unload, engine shutdown).
  void DestroyNow(GameObject* object);
  void RequestSceneLoad(const std::string& name);
  std::map<std::string, SceneBuilder>& SceneBuilders() { return sceneBuilders; }
  Event<Scene&>& SceneLoaded() { return sceneLoaded; }

 private:
  void RunFixedUpdates();
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void RunHandlers(FramePhase phase);
  void ProcessDestroys();
  void ProcessSceneLoad();
  void DestroyComponentNow(Component* component);
  void CompactLists();

  Clock clock;
  bool inFrame = false;
  bool quitRequested = false;
  bool quitNotified = false;
  std::unique_ptr<Scene> persistentScene;
  std::unique_ptr<Scene> activeScene;
  std::map<std::string, SceneBuilder> sceneBuilders;
  std::string pendingSceneLoad;
  bool sceneLoadPending = false;
  Event<Scene&> sceneLoaded;
  Event<bool> applicationPause;
  Event<> applicationQuit;
  std::map<FramePhase, Event<>> phaseHandlers;

  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Component>> fixedList, updateList, lateList;
  std::vector<RefBase> pendingDestroy;
  RoutineScheduler routines;
  DelayedCalls calls;
  ModuleStore modules;
};

/// The store used while no engine runs (a programming error, reported once per call).
ModuleStore& DetachedModuleStore();

/// Module state `T` of the running engine. Without one the call is reported (ApiCheck) and
/// a store of last resort answers, so a release build goes on without a crash.
template <class T>
T& EngineState() {
  if (Engine* engine = Engine::Current()) return engine->State<T>();
  return DetachedModuleStore().Get<T>();
}

}  // namespace platform
