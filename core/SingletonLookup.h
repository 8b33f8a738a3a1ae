#pragma once
// What the singleton holders share: readable class names and the find-or-make lookup.
#include <string>
#include <typeinfo>

#include "platform/core/Core.h"

namespace SingletonDetail {
/// The demangled name of `type` without namespaces, e.g. "GalleryManager".
std::string ShortTypeName(const std::type_info& type);

/// The instance in `slot` if present (an instance whose object was destroyed is absent);
/// else the first T found among the loaded scenes; else a new T on a new object named after
/// the class — an ordinary object of the active scene, or a hidden one that survives scene
/// loads when `hidden`. The slot is updated.
template <class T>
T* FindOrMake(platform::Ref<T>& slot, bool hidden) {
  if (T* stored = slot.Get()) return stored;
  if (T* found = platform::FindObjectOfType<T>()) {
    slot = found;
    return found;
  }
  const std::string name = ShortTypeName(typeid(T));
  platform::GameObject* object = hidden ? platform::GameObject::CreateHidden(name) : platform::GameObject::Create(name);
  T* created = object->template AddComponent<T>();
  slot = created;
  return created;
}
}  // namespace SingletonDetail
