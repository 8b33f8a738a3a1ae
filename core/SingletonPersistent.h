#pragma once
// One reachable instance of a manager component that lives for the whole run.
#include "core/SingletonLookup.h"

/// Base of the persistent managers placed in the first scene. The creation hook marks the
/// object to survive scene loads and registers the component; a second copy (the first
/// scene loaded again) finds the registered instance and destroys its own object.
/// Subclasses that extend the creation hook call it first and stop when IsDuplicate().
template <class T>
class SingletonPersistent : public platform::Component {
 public:
  /// The stored instance if present, else one found among the loaded scenes, else a new
  /// component on a hidden object that survives scene loads.
  static T* Instance() { return SingletonDetail::FindOrMake(instance, true); }
  static void SetInstance(T* value) { instance = value; }
  static T* StoredInstance() { return instance.Get(); }

  /// True when this component was a second copy and its object is being destroyed.
  bool IsDuplicate() const { return duplicate; }

 protected:
  void Awake() override {
    platform::GameObject::DontDestroyOnLoad(&GetGameObject());
    T* stored = instance.Get();
    if (stored && stored != static_cast<T*>(this)) {
      duplicate = true;
      platform::Object::Destroy(&GetGameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }

 private:
  static inline platform::Ref<T> instance;
  bool duplicate = false;
};
