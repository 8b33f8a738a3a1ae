#pragma once
// Behaviour attached to a game object, with typed lifecycle hooks.
#include <functional>
#include <memory>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;

/// Lifecycle hooks, in the order they run for one component:
///   Awake       once, when the component exists on an object active in the hierarchy
///               (at AddComponent, or at the object's first activation);
///   OnEnable    after Awake, and each time it becomes enabled and active again;
///   Start       once, before its first Update, in the frame after it became enabled;
///   FixedUpdate every fixed step (0.02 s of game time), before Update;
///   Update      once per frame;
///   LateUpdate  once per frame, after every Update and after due routines and calls;
///   OnDisable   when disabled, deactivated or before destruction;
///   OnDestroy   once, when destroyed at the end of the frame (only if Awake ran).
/// FixedUpdate, Update and LateUpdate run only for classes that override them.
/// Overrides of Awake and the other hooks call the base class's hook first where it has one.
///
/// A component class that Instantiate must copy needs a copy constructor; the copy keeps
/// its `enabled` flag and whatever the class copies, never the owner, routines or calls.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled(other.enabled), copier(other.copier) {}
  ~Component() override = default;

  GameObject& GetGameObject() const { return *owner; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Enabled, and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// Returns 0 (and logs) when the object is inactive. Routines end with their owner's
  /// destruction or deactivation.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Calls `fn` after `seconds` of game time, unless cancelled or the component is destroyed.
  DelayedCallHandle Invoke(std::function<void()> fn, float seconds);
  /// Calls `fn` after `delay` and then every `rate` seconds.
  DelayedCallHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke(DelayedCallHandle handle);
  /// Cancels every delayed call of this component.
  void CancelInvoke();
  bool IsInvoking() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { hooks &= ~FIXED_UPDATE_HOOK; }
  virtual void Update() { hooks &= ~UPDATE_HOOK; }
  virtual void LateUpdate() { hooks &= ~LATE_UPDATE_HOOK; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The run is ending (see Engine::NotifyQuit): called once on every enabled component of an
  /// active object, before anything is torn down.
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  static constexpr unsigned FIXED_UPDATE_HOOK = 1, UPDATE_HOOK = 2, LATE_UPDATE_HOOK = 4;
  using Copier = std::unique_ptr<Component> (*)(const Component&);

  GameObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableHookDone = false;  // OnEnable ran without a matching OnDisable
  unsigned hooks = FIXED_UPDATE_HOOK | UPDATE_HOOK | LATE_UPDATE_HOOK;
  Copier copier = nullptr;
};

}  // namespace platform

// Component::GetComponent needs the complete GameObject.
#include "platform/core/GameObject.h"
