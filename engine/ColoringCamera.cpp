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
  xBoundsMin = -0.5f * vb.width / 100.0f;
  xBoundsMax = 0.5f * vb.width / 100.0f;
  yBoundsMin = -0.5f * vb.height / 100.0f;
  yBoundsMax = 0.5f * vb.height / 100.0f;
}

void ColoringCamera::ClampToBounds() {
  Vec3 p = GetTransform().Position();
  p.x = std::clamp(p.x, xBoundsMin, std::max(xBoundsMin, xBoundsMax));
  p.y = std::clamp(p.y, yBoundsMin, std::max(yBoundsMin, yBoundsMax));
  GetTransform().SetPosition(p);
}

void ColoringCamera::MoveCamera() {
  if (!moveAllowed) return;
  const int count = Input::TouchCount();
  if (count == 0) {
    OnStop();
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (Input::IsPointerOverUI(Input::GetTouch(i).fingerId)) continue;
    // The gesture reads touches 0 and 1 whichever touch the loop is at.
    const Touch t0 = Input::GetTouch(0);
    bool acted = false;
    if (count == 1 && t0.phase == TouchPhase::Moved) {
      const float m = GetMoveModifier();
      Vec3 p = GetTransform().Position();
      p += Vec3(-t0.deltaPosition.x * mobileDragSpeed * m, -t0.deltaPosition.y * mobileDragSpeed * m, 0);
      GetTransform().SetPosition(p);
      ClampToBounds();
      acted = true;
    } else if (count == 2) {
      const Touch t1 = Input::GetTouch(1);
      const float previous = glm::length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
      const float current = glm::length(t0.position - t1.position);
      const Vec3 w0 = cam ? cam->ScreenToWorldPoint({t0.position, 0}) : Vec3(0);
      const Vec3 w1 = cam ? cam->ScreenToWorldPoint({t1.position, 0}) : Vec3(0);
      ZoomOrthoCamera(SVG::Utils::GetMidPoint(w0, w1), (current - previous) * zoomSpeedMobile);
      const float w = GetCameraPixelWidth();
      if (w != storedWidthSize) {
        OnCameraOrthoSizeChange(w);
        storedWidthSize = w;
      }
      acted = true;
    }
    if (acted && IsMovedState()) OnCameraMoved();
  }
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
  isLerping = true;
  timeStartedLerping = static_cast<float>(Time::GameTime());
  startPos = GetTransform().Position();
  startZoom = Size();
}

void ColoringCamera::Lerp() {
  if (!isLerping) return;
  moveAllowed = false;
  const float t = (static_cast<float>(Time::GameTime()) - timeStartedLerping) / timeTakenDuringLerp;
  const float c = std::clamp(t, 0.0f, 1.0f);
  GetTransform().SetPosition(startPos + (originalPos - startPos) * c);
  SetSize(startZoom + (maxZoom - startZoom) * c);
  if (t >= 1) {
    isLerping = false;
    moveAllowed = true;
    storedWidthSize = GetCameraPixelWidth();
  }
}

void ColoringCamera::FocusOnHint() {
  SVGManager* manager = SVGManager::Instance();
  std::vector<int> candidates;
  for (const ShapeColorObject& r : manager->scObjects)
    if (r.colorID == manager->currentColor && !r.done) candidates.push_back(r.shapeID);
  if (candidates.empty()) return;  // nothing to show; callers never ask then
  const int id = candidates[Random::Index(candidates.size())];
  GameObject* label = NumbersManager::Instance()->GetNumberBuId(id);
  const TextLabel* text = label ? label->GetComponent<TextLabel>() : nullptr;
  if (label) {
    const Vec3 at = label->GetTransform().Position();
    GetTransform().SetPosition({at.x, at.y, -10});
    // The layout width of the label box, in canvas (view-box) units.
    SetSize((text ? text->BoxSize().x : 0.0f) / 25.0f);
  } else if (id >= 0 && static_cast<size_t>(id) < manager->scObjects.size()) {
    const ShapeColorObject& r = manager->scObjects[static_cast<size_t>(id)];
    GetTransform().SetPosition({r.center.x, r.center.y, -10});
    SetSize(r.width);
  }
  const float w = GetCameraPixelWidth();
  if (w != storedWidthSize) {
    OnCameraOrthoSizeChange(w);
    storedWidthSize = w;
    if (IsMovedState()) OnCameraMoved();
  }
}
