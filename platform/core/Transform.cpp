/*
 * Keeps a game object's place in the world: local position, rotation and scale are what is stored,
 * and the world matrix is a cache built from them on demand. The setters call MarkDirty, which
 * tells the watchers and marks the descendants; the next LocalToWorld rebuilds the matrix through
 * its parents. A clean transform thus has clean ancestors, and MarkDirty relies on that to stop
 * early. World setters convert into the parent's space and go through the local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::Parent() const {
  GameObject* p = owner.Parent();
  return p ? &p->GetTransform() : nullptr;
}

// Setting what is already there changes nothing, so that code setting a value every frame
// leaves what depends on the world matrix (draw data, colliders) alone.
void Transform::SetLocalPosition(const Vec3& p) {
  if (p == localPosition) return;
  localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& r) {
  // Normalised before the comparison because the stored value is, so a longer quaternion of the
  // same rotation isn't taken for a change.
  const Quat n = glm::normalize(r);
  if (n == localRotation) return;
  localRotation = n;
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  if (s == localScale) return;
  localScale = s;
  MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const {
  float x, y, z;
  // The angles describe the same rotation but needn't be the numbers that were set: 270 about y
  // reads back as -90.
  glm::extractEulerAngleYXZ(glm::mat4_cast(localRotation), y, x, z);
  return glm::degrees(Vec3{x, y, z});
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  Vec3 r = glm::radians(degrees);
  SetLocalRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

void Transform::CopyLocal(const Transform& other) {
  localPosition = other.localPosition;
  localRotation = other.localRotation;
  localScale = other.localScale;
  MarkDirty();
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty) {
    Transform* p = Parent();
    world = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
    dirty = false;
  }
  return world;
}

uint64_t Transform::WorldVersion() const {
  // Read first so that this transform and its ancestors are clean: a change of an ancestor that is
  // still dirty would stop there and leave this version as it was.
  LocalToWorld();
  return version;
}

void Transform::Watch(TransformWatcher* watcher) const { watchers.push_back(watcher); }

void Transform::Unwatch(TransformWatcher* watcher) const {
  watchers.erase(std::remove(watchers.begin(), watchers.end(), watcher), watchers.end());
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& worldPosition) {
  Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

Quat Transform::Rotation() const {
  Transform* p = Parent();
  return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& worldRotation) {
  Transform* p = Parent();
  SetLocalRotation(p ? glm::inverse(p->Rotation()) * worldRotation : worldRotation);
}

Vec3 Transform::LossyScale() const {
  Transform* p = Parent();
  return p ? p->LossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
  return Vec3(WorldToLocal() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

void Transform::MarkDirty() {
  // Told before dirty is set, so a clean transform read from WorldChanged still gives the old
  // matrix. A watcher must not call Watch or Unwatch here, as the list is being walked.
  for (TransformWatcher* w : watchers) w->WorldChanged();
  // Already-dirty subtrees are skipped: their descendants were marked with them (and
  // their watchers told) and none has read its matrix since, or it would be clean.
  if (dirty) {
    ++version;
    return;
  }
  dirty = true;
  ++version;
  for (size_t i = 0; i < owner.ChildCount(); ++i) owner.Child(i)->GetTransform().MarkDirty();
}

}  // namespace platform
