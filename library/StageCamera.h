#pragma once
// A camera of its own for an off-screen stage: it draws one layer around a world point into
// a square target, and its picture is read back as an opaque texture.
#include <memory>

#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

class StageCamera {
 public:
  /// Makes the camera (inactive) under `parent`, 10 units in front of `stagePosition`,
  /// framing `viewBox` (view-box units, 100 a world unit) on a `size` x `size` target
  /// cleared to `background`. Needs a graphics device for the target.
  void Create(platform::GameObject* parent, platform::Vec3 stagePosition, int layer, int size,
              const platform::Rect& viewBox, platform::Color background = platform::Color::White());
  /// Whether the camera draws in the coming frames.
  void SetActive(bool active);
  /// The target as an opaque picture; read at the end of a frame in which the camera drew.
  platform::TexturePtr Read() const;
  platform::Camera* Get() const { return camera.Get(); }
  int Size() const { return target ? target->Width() : 0; }

 private:
  platform::Ref<platform::Camera> camera;
  std::shared_ptr<platform::RenderTarget> target;
};
