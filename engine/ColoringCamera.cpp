#include "engine/ColoringCamera.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/NumbersManager.h"
#include "engine/SVGManager.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"

using namespace platform;

void ColoringCamera::Awake() {
  cam = GetComponent<Camera>();
  SetSize(maxZoom);
}

float ColoringCamera::Size() const { return cam ? cam->OrthographicSize() : 0.0f; }

void ColoringCamera::SetSize(float size) {
  if (cam) cam->SetOrthographicSize(size);
}

float ColoringCamera::GetMoveModifier() const { return Size(); }

float ColoringCamera::GetCameraPixelWidth() const {
  const int w = cam ? cam->PixelWidth() : 0, h = cam ? cam->PixelHeight() : 0;
  // Without a screen (tools) the view is taken as square.
  const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
  return 2.0f * Size() * aspect;
}

bool ColoringCamera::IsMovedState() const {
  if (Size() < maxZoom) return true;
  return GetTransform().Position() != originalPos;
}

void ColoringCamera::UpdateBounds() {
  const Rect& vb = SVGManager::Instance()->viewBox;
  xBoundsMin = -0.5f * vb.width / SVG_UNITS_PER_WORLD_UNIT;
  xBoundsMax = 0.5f * vb.width / SVG_UNITS_PER_WORLD_UNIT;
  yBoundsMin = -0.5f * vb.height / SVG_UNITS_PER_WORLD_UNIT;
  yBoundsMax = 0.5f * vb.height / SVG_UNITS_PER_WORLD_UNIT;
}

void ColoringCamera::ClampToBounds() {
  Vec3 p = GetTransform().Position();
  p.x = std::clamp(p.x, xBoundsMin, std::max(xBoundsMin, xBoundsMax));
  p.y = std::clamp(p.y, yBoundsMin, std::max(yBoundsMin, yBoundsMax));
  GetTransform().SetPosition(p);
}

void ColoringCamera::PanByPixels(Vec2 delta) {
  const float m = GetMoveModifier();
  GetTransform().SetPosition(GetTransform().Position() +
                             Vec3(-delta.x * mobileDragSpeed * m, -delta.y * mobileDragSpeed * m, 0));
  ClampToBounds();
}

bool ColoringCamera::AnnounceWidth() {
  const float w = GetCameraPixelWidth();
  if (w == storedWidthSize) return false;
  OnCameraOrthoSizeChange(w);
  storedWidthSize = w;
  return true;
}

void ColoringCamera::MoveCamera() {
  if (!moveAllowed) return;
  const int count = Input::TouchCount();
  if (count == 0) {
    OnStop();
    return;
  }
  // A finger that went down on a region of the selected colour paints: the picture holds
  // still under it. Any other one-finger drag pans.
  SVGManager* manager = SVGManager::StoredInstance();
  const bool painting = manager && manager->Stroke().kind == CanvasStroke::Kind::Paint;
  bool pinched = false;
  if (count == 2 && !Input::IsPointerOverUI(Input::GetTouch(0).fingerId) &&
      !Input::IsPointerOverUI(Input::GetTouch(1).fingerId)) {
    // Two fingers on the canvas also carry the picture along with their midpoint, once a frame.
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    PanByPixels((a.deltaPosition + b.deltaPosition) * 0.5f);
  }
  for (int i = 0; i < count; ++i) {
    if (Input::IsPointerOverUI(Input::GetTouch(i).fingerId)) continue;
    // The gesture reads touches 0 and 1 whichever touch the loop is at.
    const Touch t0 = Input::GetTouch(0);
    bool acted = false;
    if (count == 1 && t0.phase == TouchPhase::Moved && !painting) {
      PanByPixels(t0.deltaPosition);
      acted = true;
    } else if (count == 2) {
      const Touch t1 = Input::GetTouch(1);
      const float previous = glm::length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
      const float current = glm::length(t0.position - t1.position);
      const Vec3 w0 = cam ? cam->ScreenToWorldPoint({t0.position, 0}) : Vec3(0);
      const Vec3 w1 = cam ? cam->ScreenToWorldPoint({t1.position, 0}) : Vec3(0);
      ZoomOrthoCamera(SVG::Utils::GetMidPoint(w0, w1), (current - previous) * zoomSpeedMobile);
      AnnounceWidth();
      acted = pinched = true;
    }
    if (acted && IsMovedState()) OnCameraMoved();
  }
  // Opened out to the full view by a pinch: the picture settles back in the middle, so that
  // the full view is always the home view.
  if (pinched && Size() >= maxZoom - SVG::Utils::EPSILON && IsMovedState()) StartLerpToCenter();
}

void ColoringCamera::ZoomOrthoCamera(Vec3 zoomTowards, float amount) {
  const float s0 = Size();
  const float size = std::clamp(s0 - amount, minZoom, std::max(minZoom, maxZoom));
  SetSize(size);
  if (std::fabs(size - minZoom) < SVG::Utils::EPSILON || std::fabs(size - maxZoom) < SVG::Utils::EPSILON) return;
  Vec3 p = GetTransform().Position();
  const Vec3 step = (zoomTowards - p) * (amount / s0);
  // The depth stays: the target's depth offset would walk the camera towards the artwork.
  p += Vec3(step.x, step.y, 0);
  GetTransform().SetPosition(p);
  ClampToBounds();
}

void ColoringCamera::StartLerpToCenter() {
  StartGlide(originalPos, maxZoom, timeTakenDuringLerp);
  glideToHint = false;
}

void ColoringCamera::StartGlide(Vec3 toPos, float toZoom, float seconds) {
  isLerping = true;
  timeStartedLerping = static_cast<float>(Time::GameTime());
  startPos = GetTransform().Position();
  startZoom = Size();
  targetPos = toPos;
  targetZoom = toZoom;
  glideSeconds = std::max(seconds, 0.001f);
}

void ColoringCamera::Lerp() {
  if (!isLerping) return;
  moveAllowed = false;
  const float t = (static_cast<float>(Time::GameTime()) - timeStartedLerping) / glideSeconds;
  const float c = std::clamp(t, 0.0f, 1.0f);
  // The hint eases in and out; the glide home runs at an even pace.
  const float k = glideToHint ? c * c * (3 - 2 * c) : c;
  if (t >= 1) {
    GetTransform().SetPosition(targetPos);
    SetSize(targetZoom);
  } else {
    GetTransform().SetPosition(startPos + (targetPos - startPos) * k);
    SetSize(startZoom + (targetZoom - startZoom) * k);
  }
  AnnounceWidth();
  if (t < 1) return;
  isLerping = false;
  moveAllowed = true;
  if (glideToHint && IsMovedState()) OnCameraMoved();
  glideToHint = false;
}

void ColoringCamera::FocusOnHint() {
  SVGManager* manager = SVGManager::Instance();
  std::vector<int> candidates;
  for (const ShapeColorObject& r : manager->scObjects)
    if (r.colorID == manager->currentColor && !r.done) candidates.push_back(r.shapeID);
  if (candidates.empty()) return;  // nothing to show; callers never ask then
  FocusOnRegion(candidates[Random::Index(candidates.size())]);
}

void ColoringCamera::FocusOnRegion(int id) {
  SVGManager* manager = SVGManager::Instance();
  if (id < 0 || static_cast<size_t>(id) >= manager->scObjects.size()) return;
  GameObject* label = NumbersManager::Instance()->GetNumberBuId(id);
  const TextLabel* text = label ? label->GetComponent<TextLabel>() : nullptr;
  Vec3 to;
  float size = 0;
  if (label) {
    const Vec3 at = label->GetTransform().Position();
    to = {at.x, at.y, -10};
    // The layout width of the label box, in canvas (view-box) units.
    size = (text ? text->BoxSize().x : 0.0f) / 25.0f;
  } else {
    const ShapeColorObject& r = manager->scObjects[static_cast<size_t>(id)];
    to = {r.center.x, r.center.y, -10};
    size = r.width;
  }
  // A short glide shows the player where the region is, from where they were looking.
  StartGlide(to, size, HINT_GLIDE_SECONDS);
  glideToHint = true;
}
