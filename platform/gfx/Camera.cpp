/*
 * Turns a camera's transform and size into view and projection matrices, converts between screen
 * and world points, and has the DrawBatcher draw into the camera's target. Constructors add the
 * camera to a list held by EngineState and the destructor takes it out, so Main and AllActive
 * search living cameras in creation order. Each camera owns a DrawOrderCache, which its Render
 * hands to the batcher.
 */
#include "platform/gfx/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {
struct CameraList {
  std::vector<Camera*> all;
};
std::vector<Camera*>& Cameras() { return EngineState<CameraList>().all; }
}  // namespace

Camera::Camera() : orderCache(std::make_unique<DrawOrderCache>()) { Cameras().push_back(this); }

// The copy registers itself too and shares the render target, but starts with a new order cache of
// its own, since a cache belongs to one camera's view.
Camera::Camera(const Camera& o)
    : Component(o),
      depth(o.depth),
      backgroundColor(o.backgroundColor),
      clearFlags(o.clearFlags),
      cullingMask(o.cullingMask),
      nearClip(o.nearClip),
      farClip(o.farClip),
      isMain(o.isMain),
      orthographicSize(o.orthographicSize),
      target(o.target),
      orderCache(std::make_unique<DrawOrderCache>()) {
  Cameras().push_back(this);
}

Camera::~Camera() {
  auto& all = Cameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Camera::SetOrthographicSize(float size) { orthographicSize = std::max(size, 0.0001f); }

int Camera::PixelWidth() const {
  if (target) return target->Width();
  GfxDevice* d = GfxDevice::Current();
  return d ? d->PixelWidth() : 0;
}

int Camera::PixelHeight() const {
  if (target) return target->Height();
  GfxDevice* d = GfxDevice::Current();
  return d ? d->PixelHeight() : 0;
}

float Camera::Aspect() const {
  int h = PixelHeight();
  // No height, as without a device, gives 1 rather than a division by zero.
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  // The camera's frame without scale: x right, y up, z forward (into the screen).
  const Transform& t = GetTransform();
  Mat4 frame = glm::mat4_cast(t.Rotation());
  frame[3] = Vec4(t.Position(), 1.0f);
  return glm::inverse(frame);
}

Mat4 Camera::ProjectionMatrix() const {
  float h = orthographicSize, w = orthographicSize * Aspect();
  Mat4 p(1.0f);
  p[0][0] = 1.0f / w;
  p[1][1] = 1.0f / h;
  // Keeps equal clip planes from dividing by zero. View z runs forward, so near maps to -1 and far
  // to +1: with 0.3 and 1000, z 0.3 gives (0.6 - 1000.3) / 999.7 = -1.
  float range = std::max(farClip - nearClip, 1e-6f);
  p[2][2] = 2.0f / range;
  p[3][2] = -(farClip + nearClip) / range;
  return p;
}

Vec3 Camera::Forward() const { return GetTransform().Rotation() * Vec3(0, 0, 1); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 v = ViewMatrix() * Vec4(world, 1.0f);
  float h = orthographicSize, w = orthographicSize * Aspect();
  // With size 5 on a 200 by 100 target w is 10, so view x 5 lands on pixel (0.25 + 0.5) * 200 =
  // 150.
  float px = (v.x / w * 0.5f + 0.5f) * static_cast<float>(PixelWidth());
  float py = (v.y / h * 0.5f + 0.5f) * static_cast<float>(PixelHeight());
  return {px, py, v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  float pw = static_cast<float>(std::max(1, PixelWidth())), ph = static_cast<float>(std::max(1, PixelHeight()));
  float h = orthographicSize, w = orthographicSize * Aspect();
  Vec4 view((screen.x / pw * 2.0f - 1.0f) * w, (screen.y / ph * 2.0f - 1.0f) * h, screen.z, 1.0f);
  return Vec3(glm::inverse(ViewMatrix()) * view);
}

void Camera::ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
  origin = ScreenToWorldPoint({screen.x, screen.y, nearClip});
  direction = Forward();
}

void Camera::Render(bool batched) {
  GfxDevice* device = GfxDevice::Current();
  if (!device) return;
  RenderTarget& rt = target ? *target : device->ScreenTarget();
  rt.BindForDrawing();
  if (clearFlags == CameraClear::SolidColor) {
    glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  DrawBatcher::View view;
  view.viewProj = ProjectionMatrix() * ViewMatrix();
  view.position = GetTransform().Position();
  view.forward = Forward();
  view.cullingMask = cullingMask;
  DrawBatcher::Instance().Draw(view, *orderCache, batched);
  // Framebuffer 0 is left bound, so that later GL drawing doesn't land in the camera's render
  // target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    // The earliest created wins when several are marked.
    if (c->isMain) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::AllActive() {
  std::vector<Camera*> out;
  for (Camera* c : Cameras())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // Stable, because the list's creation order has to survive among equal depths.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace platform
