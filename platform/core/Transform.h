#pragma once
// Position, rotation and scale of a game object relative to its parent.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

/// Told at every change of a watched transform's world matrix (its own or an ancestor's),
/// so that data derived from it can be marked stale instead of checked at every use.
class TransformWatcher {
 public:
  virtual void WorldChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

/// Part of every GameObject. World matrices are cached and recomputed after a change
/// of this transform or of any ancestor.
class Transform {
 public:
  explicit Transform(GameObject& gameObject) : owner(gameObject) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner; }
  /// The parent's transform, or nullptr for a root object.
  Transform* Parent() const;

  const Vec3& LocalPosition() const { return localPosition; }
  const Quat& LocalRotation() const { return localRotation; }
  const Vec3& LocalScale() const { return localScale; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  /// Rotation in degrees about x, y, z (applied z, then x, then y).
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  /// Copies position, rotation and scale (not the parent) from another transform.
  void CopyLocal(const Transform& other);

  Vec3 Position() const;
  void SetPosition(const Vec3& worldPosition);
  Quat Rotation() const;
  void SetRotation(const Quat& worldRotation);
  /// World scale, assuming no skew from rotated non-uniform parents.
  Vec3 LossyScale() const;

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;

  /// Bumped at every change of this transform's world matrix (renderers use it to
  /// refresh cached data only when needed).
  uint64_t WorldVersion() const;

  Mat4 LocalMatrix() const;

  /// Watchers are told of changes until they stop watching; one must stop before it goes.
  void Watch(TransformWatcher* watcher) const;
  void Unwatch(TransformWatcher* watcher) const;

 private:
  friend class GameObject;
  void MarkDirty();

  GameObject& owner;
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};
  mutable Mat4 world{1.0f};
  mutable bool dirty = true;
  mutable uint64_t version = 1;
  mutable std::vector<TransformWatcher*> watchers;
};

}  // namespace platform
