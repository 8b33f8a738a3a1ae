#pragma once
// One reachable instance of a scene-bound manager component.
#include "core/SingletonLookup.h"

/// Base of managers that live as long as the scene that holds them. Each T has its own
/// slot. An instance whose object has been destroyed (its scene was unloaded) is absent:
/// the next use finds the component in the loaded scenes, or makes an object for one.
template <class T>
class Singleton : public platform::Component {
 public:
  /// The one instance of T: the stored one if present, else the first found among the
  /// loaded scenes, else a new component on a new ordinary object of the active scene.
  static T* Instance() { return SingletonDetail::FindOrMake(instance, false); }
  /// Replaces the stored instance (nullptr clears it).
  static void SetInstance(T* value) { instance = value; }
  /// The stored instance without searching or creating; nullptr when absent.
  static T* StoredInstance() { return instance.Get(); }

 private:
  static inline platform::Ref<T> instance;
};
