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
  /// cleared to `background`. The target (multisampled, megabytes) is made when the camera
  /// is first activated, which needs a graphics device.
  void Create(platform::GameObject* parent, platform::Vec3 stagePosition, int layer, int size,
              const platform::Rect& viewBox, platform::Color background = platform::Color::White());
  /// Whether the camera draws in the coming frames; an inactive camera keeps its target.
  void SetActive(bool active);
  /// Deactivates the camera and frees its target until it is activated again.
  void Release();
  /// The target as an opaque picture; read at the end of a frame in which the camera drew.
  platform::TexturePtr Read() const;
  platform::Camera* Get() const { return camera.Get(); }
  int Size() const { return camera.Get() ? size : 0; }

 private:
  platform::Ref<platform::Camera> camera;
  std::shared_ptr<platform::RenderTarget> target;
  int size = 0;
};
