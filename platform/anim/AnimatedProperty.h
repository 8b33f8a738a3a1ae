#pragma once
// The properties of an object that animations and tweens drive, read and written as four numbers.
#include "platform/core/Math.h"

namespace platform {

class GameObject;

/// What a track drives, and how it reads the four numbers of its keys.
enum class AnimatedProperty {
  LocalPosition,  ///< x, y, z
  LocalScale,     ///< x, y, z
  RotationZ,      ///< x: degrees about the z axis (x and y rotation are replaced by none)
  Active,         ///< x: active when at least 0.5; always stepped, never blended
  Color,          ///< r, g, b, a through the object's ColorTarget
  Alpha,          ///< x: through the object's AlphaTarget, else the alpha of its ColorTarget
};

/// Sets `property` of `target` from `value` (read as the enum says). A colour or alpha
/// property of an object without the matching target component is left alone.
void WriteProperty(GameObject& target, AnimatedProperty property, const Vec4& value);
/// The current value of `property` of `target`, in the same four numbers; zero for a
/// colour or alpha the object does not offer.
Vec4 ReadProperty(const GameObject& target, AnimatedProperty property);

}  // namespace platform
