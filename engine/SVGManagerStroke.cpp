// The press on the canvas: whether it paints or pans, and the cue of a tap on the wrong region.
#include "engine/NumbersManager.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace platform;

// The first call in a frame updates the stroke and later calls in that frame get the same record,
// so the regions asking about one press agree. The record outlives the frame of the release,
// letting a tap handler still read moved and filled.
const CanvasStroke& SVGManager::Stroke() {
  const uint64_t frame = Time::FrameCount();
  if (frame == strokeFrame) return stroke;
  strokeFrame = frame;
  if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
    stroke = {};
    return stroke;
  }
  if (Input::GetMouseButtonDown(0)) {
    stroke = {};
    stroke.from = Input::MousePosition();
    stroke.kind = StartsPainting(stroke.from) ? CanvasStroke::Kind::Paint : CanvasStroke::Kind::Pan;
  }
  // A second finger turns a painting press into a pan, and lifting it does not turn it back.
  if (Input::TouchCount() > 1) stroke.kind = CanvasStroke::Kind::Pan;
  const Camera* camera = MainCamera ? MainCamera.Get() : Camera::Main();
  const float slop = CanvasStroke::TAP_SLOP *
                     ReferenceScreen::PixelsPerUnit(camera ? static_cast<float>(camera->PixelHeight())
                                                           : ReferenceScreen::HEIGHT);
  // Once set, moved stays set, even if the pointer returns to its start.
  if (glm::distance(Input::MousePosition(), stroke.from) > slop) stroke.moved = true;
  return stroke;
}

// Stroke() runs first because on the press frame a later refresh would wipe the filled mark.
void SVGManager::StrokeFilled() {
  Stroke();
  stroke.filled = true;
  stroke.kind = CanvasStroke::Kind::Paint;
}

// With no camera, or no region under the point, the press pans.
bool SVGManager::StartsPainting(Vec2 screenPoint) {
  if (Input::IsPointerOverUI() || IsOnPaletteStrip(screenPoint)) return false;
  if (Host().PaletteIsDragging()) return false;
  Camera* camera = MainCamera ? MainCamera.Get() : Camera::Main();
  if (!camera) return false;
  Vec3 origin, direction;
  camera->ScreenPointToRay(screenPoint, origin, direction);
  RaycastHit hit;
  if (!Physics::Raycast(origin, direction, hit)) return false;
  const SVGShape* region = hit.collider->GetComponent<SVGShape>();
  if (!region) return false;
  if (Mode() == eState::Freestyle) return freestyleColor.a > 0;
  return currentColor >= 0 && region->baseColorID == currentColor;
}

void SVGManager::CueWrongTap(int shapeID, int colorID) {
  if (NumbersManager* labels = NumbersManager::StoredInstance()) labels->Pulse(shapeID);
  if (ColoringScreenPort* screen = Coloring()) screen->NudgeColor(colorID);
}
