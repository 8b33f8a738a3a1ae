/*
 * Helps the player find the unpainted regions of a colour in Basic mode. Each LateUpdate refreshes
 * the palette badges, then, if the current colour has between one and FEW regions left, pulses
 * them and points arrows at those out of view. With none or too many left, both cues are
 * withdrawn. FindNext is separate: it moves the camera through a colour's regions, one per call.
 * Everything is worked out from SVGManager's scObjects, whose shape ids double as indices into
 * that list.
 */
#include "coloring_ui/RemainingRegions.h"

#include <algorithm>
#include <cmath>

#include "coloring_ui/ColoringScreen.h"
#include "engine/ColoringCamera.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"
#include "engine/eState.h"

using namespace platform;

namespace {

// The common gate for the cues: null unless a manager exists, its regions are built and the mode
// is Basic.
SVGManager* BasicVisit() {
  SVGManager* manager = SVGManager::StoredInstance();
  if (!manager || manager->scObjects.empty() || manager->Mode() != eState::Basic) return nullptr;
  return manager;
}

}  // namespace

void RemainingRegions::Awake() { SetInstance(this); }

void RemainingRegions::OnDisable() {
  StopPulse();
  HideArrows();
}

std::vector<int> RemainingRegions::Remaining(int colorID) const {
  std::vector<int> left;
  if (SVGManager* manager = BasicVisit())
    for (const ShapeColorObject& region : manager->scObjects)
      if (region.colorID == colorID && colorID >= 0 && !region.done) left.push_back(region.shapeID);
  return left;
}

bool RemainingRegions::FindNext(int colorID) {
  SVGManager* manager = BasicVisit();
  ColoringCamera* camera = manager ? manager->cam.Get() : nullptr;
  const std::vector<int> left = Remaining(colorID);
  if (!camera || left.empty()) return false;
  // Another colour starts again from its first region.
  if (colorID != findColor) {
    findColor = colorID;
    findNext = 0;
  }
  // For regions 4, 9 and 12, calls go to 4, 9, 12 and then 4 again, as 3 % 3 is 0. The remainder
  // also keeps the index valid when painting has shortened the list between calls.
  camera->FocusOnRegion(left[findNext % left.size()]);
  findNext = (findNext % left.size()) + 1;
  return true;
}

void RemainingRegions::LateUpdate() {
  SVGManager* manager = BasicVisit();
  if (!manager) return;
  // Done before the FEW test, so the badges stay current however many regions remain.
  UpdateCounts();
  const int colour = manager->currentColor;
  if (colour != pulsingColor) {
    // The colouring logic has already given the regions of the old colour their new look.
    pulsing.clear();
    pulsingColor = colour;
    pulseClock = 0;
  }
  const std::vector<int> left = Remaining(colour);
  if (left.empty() || static_cast<int>(left.size()) > FEW) {
    StopPulse();
    HideArrows();
    return;
  }
  Pulse(left);
  PlaceArrows(left);
}

void RemainingRegions::UpdateCounts() {
  SVGManager* manager = SVGManager::StoredInstance();
  auto* screen = GetGameObject().GetComponent<ColoringScreen>();
  if (!manager || !screen) return;
  // The palette is filled in after the regions are built: counted again when it changes too.
  const size_t painted = manager->playerArtdata.coloredShapes.size();
  // Counting walks all regions, so it is skipped until the number of painted shapes or of buttons
  // changes.
  if (painted == paintedSeen && screen->buttons.size() == buttonsSeen) return;
  paintedSeen = painted;
  buttonsSeen = screen->buttons.size();
  std::vector<int> left(screen->buttons.size(), 0);
  for (const ShapeColorObject& region : manager->scObjects)
    if (region.colorID >= 0 && static_cast<size_t>(region.colorID) < left.size() && !region.done)
      ++left[static_cast<size_t>(region.colorID)];
  for (size_t i = 0; i < screen->buttons.size(); ++i)
    if (PaletteButton* button = screen->buttons[i].Get()) button->SetRemaining(left[i]);
}

void RemainingRegions::Pulse(const std::vector<int>& regions) {
  SVGManager* manager = SVGManager::StoredInstance();
  pulseClock += Time::DeltaTime();
  // A smooth wave from 0 at the start through 1 at half of PULSE_SECONDS and back to 0, so a pulse
  // begins at the plain grey.
  const float wave = 0.5f - 0.5f * std::cos(pulseClock / PULSE_SECONDS * 6.2831853f);
  // Remembered so that StopPulse knows which regions to restore.
  pulsing = regions;
  for (int id : regions) {
    SVGShape* shape = manager->ShapeAt(id);
    // A region that isn't highlighted keeps its look; tinting it would leave a colour StopPulse
    // doesn't undo.
    if (!shape || !manager->scObjects[static_cast<size_t>(id)].highlighted) continue;
    // From the highlight grey half-way to the region's own colour: a cue, not the answer.
    const Color hint = Lerp(manager->gray, shape->baseColor, 0.55f);
    shape->SetColor(Lerp(manager->gray, hint, wave));
  }
}

void RemainingRegions::StopPulse() {
  SVGManager* manager = SVGManager::StoredInstance();
  if (manager)
    for (int id : pulsing) {
      SVGShape* shape = manager->ShapeAt(id);
      // The ids date from an earlier frame, so they are checked against the present list, and
      // regions painted since then are left alone.
      const bool highlighted = static_cast<size_t>(id) < manager->scObjects.size() &&
                               manager->scObjects[static_cast<size_t>(id)].highlighted &&
                               !manager->scObjects[static_cast<size_t>(id)].done;
      if (shape && highlighted) shape->Highlight();
    }
  pulsing.clear();
  pulseClock = 0;
}

void RemainingRegions::PlaceArrows(const std::vector<int>& regions) {
  SVGManager* manager = SVGManager::StoredInstance();
  ColoringCamera* coloring = manager->cam.Get();
  Camera* camera = coloring ? coloring->cam.Get() : nullptr;
  RectTransform* layer = arrowLayer.Get();
  Canvas* canvas = layer ? layer->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
  if (!camera || !canvas || camera->PixelHeight() <= 0) {
    HideArrows();
    return;
  }
  // Camera pixels are divided by this to get canvas units; the lower limit avoids a division by
  // zero.
  const float scale = std::max(canvas->ScaleFactor(), 1e-3f);
  const float width = static_cast<float>(camera->PixelWidth()) / scale;
  const float height = static_cast<float>(camera->PixelHeight()) / scale;
  // The free area: above the palette bar, below the top buttons.
  const ColoringScreen* screen = GetGameObject().GetComponent<ColoringScreen>();
  const float bottom = screen ? screen->Ypos : 0.0f, top = height - TOP_BAR;
  const Vec2 middle{width / 2, (bottom + top) / 2};
  // Half the size of the box the arrows stay in, drawn in from the free area's edges by
  // ARROW_INSET.
  const Vec2 half{width / 2 - ARROW_INSET, (top - bottom) / 2 - ARROW_INSET};
  size_t used = 0;
  for (int id : regions) {
    if (used >= arrows.size()) break;
    const ShapeColorObject& region = manager->scObjects[static_cast<size_t>(id)];
    const Vec3 pixel = camera->WorldToScreenPoint(region.center);
    const Vec2 at{pixel.x / scale, pixel.y / scale};
    const Vec2 d = at - middle;
    // A region any part of which is in the free area needs no arrow.
    Vec2 low = at, high = at;
    SVGShape* shape = manager->ShapeAt(id);
    MeshRenderer* renderer = shape ? shape->myMeshRenderer.Get() : nullptr;
    if (renderer && renderer->GetMesh()) {
      const Bounds& b = renderer->GetMesh()->GetBounds();
      const Transform& t = shape->GetTransform();
      const Vec3 a = camera->WorldToScreenPoint(t.TransformPoint(b.min)),
                 c = camera->WorldToScreenPoint(t.TransformPoint(b.max));
      // Projected corners may swap order, for instance under rotation, so the smaller and larger
      // values are sorted out per axis.
      low = {std::min(a.x, c.x) / scale, std::min(a.y, c.y) / scale};
      high = {std::max(a.x, c.x) / scale, std::max(a.y, c.y) / scale};
    }
    if (high.x >= 0 && low.x <= width && high.y >= bottom && low.y <= top) continue;
    // Where the line from the middle of the free area to the region leaves it.
    const float t = std::min(half.x / std::max(std::abs(d.x), 1e-3f), half.y / std::max(std::abs(d.y), 1e-3f));
    RectTransform* arrow = arrows[used++].Get();
    if (!arrow) continue;
    arrow->GetGameObject().SetActive(true);
    // Capped at 1 so that the arrow never goes beyond the region's centre.
    arrow->SetAnchoredPosition(middle + d * std::min(t, 1.0f));
    // Zero degrees is straight up and positive turns are anticlockwise: a region directly to the
    // right gives atan2(-1, 0), or -90 degrees.
    const float degrees = std::atan2(-d.x, d.y) * 57.29578f;
    arrow->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}));
  }
  // Arrows left over from a frame with more regions out of view are switched off.
  for (size_t i = used; i < arrows.size(); ++i)
    if (RectTransform* arrow = arrows[i].Get()) arrow->GetGameObject().SetActive(false);
}

void RemainingRegions::HideArrows() {
  for (const Ref<RectTransform>& a : arrows)
    if (RectTransform* arrow = a.Get()) arrow->GetGameObject().SetActive(false);
}
