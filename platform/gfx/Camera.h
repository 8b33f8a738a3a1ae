#pragma once
// Orthographic cameras: what part of the world is drawn where.
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/gfx/RenderTarget.h"
#include "platform/gfx/detail/DrawBatcher.h"

namespace platform {

enum class CameraClear { SolidColor, Nothing };

/// An orthographic camera looking along its object's forward axis (+z unrotated), with
/// +y up and +x right on the screen. Screen points are pixels from the bottom-left of the
/// camera's target (its render target, else the screen), z being the distance in world
/// units in front of the camera.
class Camera : public Component {
 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  /// Half the visible height in world units; values below 0.0001 are taken as 0.0001.
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float size);
  /// Cameras draw in increasing depth; a later one draws over an earlier one.
  float depth = 0;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
  CameraClear clearFlags = CameraClear::SolidColor;
  /// Bit n set: objects of layer n are drawn.
  uint32_t cullingMask = ~0u;
  float nearClip = 0.3f, farClip = 1000.0f;
  /// Marks the camera that Camera::Main() returns.
  bool isMain = false;

  /// Where the camera draws; nullptr is the screen.
  const std::shared_ptr<RenderTarget>& TargetTexture() const { return target; }
  void SetTargetTexture(std::shared_ptr<RenderTarget> t) { target = std::move(t); }

  /// Pixel size of what the camera draws into (the screen's when there is no device: 0).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  /// World point to (pixel x, pixel y, distance in front of the camera).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// (pixel x, pixel y, distance in front of the camera) to a world point.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  /// The ray through a screen pixel: origin on the near plane, along the view.
  void ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
  Vec3 Forward() const;

  /// Draws every renderer it sees into its target (the render pass calls this).
  void Render(bool batched = true);
  /// This camera's draw order, as its last Render left it.
  const DrawOrderCache& OrderCache() const { return *orderCache; }

  /// The enabled camera marked isMain (else the first enabled camera), or nullptr.
  static Camera* Main();
  /// Enabled cameras on active objects, in increasing depth (creation order at equal depth).
  static std::vector<Camera*> AllActive();

 private:
  float orthographicSize = 5.0f;
  std::shared_ptr<RenderTarget> target;
  std::unique_ptr<DrawOrderCache> orderCache;
};

}  // namespace platform
