#pragma once
// The base of everything that lives in a scene, and weak handles to it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Object;

/// Shared by an object and every handle to it; `object` turns null when the object is destroyed.
struct ObjectLife {
  Object* object = nullptr;
};

/// Base of GameObject and Component: an identity and a lifetime that handles can observe.
class Object {
 public:
  Object();
  virtual ~Object();
  /// A copy is a new object with a new identity (used by Instantiate).
  Object(const Object&);
  // Assignment keeps both identities and copies nothing, so assigning to itself is safe too.
  Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

  /// Unique within the run, never reused.
  uint64_t InstanceId() const { return instanceId; }
  /// True once Destroy was asked for, also before the end of the frame carries it out.
  bool IsDestroyRequested() const { return destroyRequested; }
  /// True once the object is gone; its handles read as empty.
  bool IsDestroyed() const { return life->object == nullptr; }
  const std::shared_ptr<ObjectLife>& Life() const { return life; }

  /// Destroys the object at the end of this frame (or after `delay` seconds of game time).
  /// Destroying a game object destroys its components and children.
  static void Destroy(Object* object, float delay = 0.0f);

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  std::shared_ptr<ObjectLife> life;
  uint64_t instanceId;
  bool destroyRequested = false;
};

class RefBase;

/// Active while Instantiate copies an object tree: handles copied inside the tree are
/// redirected to the copies once every copy exists.
struct CloneContext {
  std::unordered_map<const Object*, Object*> copies;
  std::vector<RefBase*> fixups;
  static CloneContext*& Current();
  void ApplyFixups();
};

/// Untyped weak handle; see Ref<T>.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) : life(object ? object->Life() : nullptr) {}
  RefBase(const RefBase& other);
  RefBase(RefBase&&) noexcept = default;
  RefBase& operator=(const RefBase& other);
  RefBase& operator=(RefBase&&) noexcept = default;

  /// The target, or nullptr once it has been destroyed (or when the handle is empty).
  Object* RawGet() const { return life ? life->object : nullptr; }
  void Reset() { life.reset(); }

 private:
  friend struct CloneContext;
  void RegisterFixup();
  std::shared_ptr<ObjectLife> life;
};

/// Weak handle to an object: reads as empty once its target is destroyed. Store these,
/// never raw pointers, for references that outlive a frame.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) : RefBase(object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(other) {}

  T* Get() const { return static_cast<T*>(RawGet()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
};

}  // namespace platform
