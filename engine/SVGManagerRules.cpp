// The colouring rules of SVGManager: selection, fills, completion, progress, history.
#include <algorithm>
#include <cassert>

#include "core/SVGUtils.h"
#include "core/Utils.h"
#include "engine/ColoringCamera.h"
#include "engine/ColoringStandIn.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/input/Input.h"
#include "platform/io/IO.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {
// Entries count paints, not regions: painting one region twice takes two of them.
constexpr size_t HISTORY_LIMIT = 20;
}  // namespace

ColoringHost& SVGManager::Host() const {
  if (host) return *host;
  if (!detached) {
    assert(!"SVGManager: the scene builder hands in a ColoringHost");
    Log::Error("SVGManager: no ColoringHost was handed in; the scene colours no artwork");
    detached = std::make_shared<ColoringStandIn>();
  }
  return *detached;
}

std::string SVGManager::ProgressFileName() const {
  // The two modes keep separate progress: "baggage" is stored as "baggage.kov", or as
  // "baggage_freestyle.kov" in freestyle.
  return svgFileName + (Mode() == eState::Freestyle ? "_freestyle.kov" : ".kov");
}

SVGShape* SVGManager::ShapeAt(int shapeID) const {
  // The sign is tested before the cast, because -1 as size_t would be a huge index.
  if (shapeID < 0 || static_cast<size_t>(shapeID) >= shapes.size()) return nullptr;
  return shapes[static_cast<size_t>(shapeID)].Get();
}

bool SVGManager::IsOnPaletteStrip(Vec2 screenPoint) const {
  const float ypos = Host().PaletteTop();
  const Camera* camera = MainCamera ? MainCamera.Get() : Camera::Main();
  const float height = camera ? static_cast<float>(camera->PixelHeight()) : 0.0f;
  return screenPoint.y < ypos * ReferenceScreen::PixelsPerUnit(height);
}

void SVGManager::Update() {
  // Comes before the early returns, so that the press is brought up to date in freestyle and in
  // frames without a click too.
  Stroke();
  // A tap while zoomed out: the regions leave it to this step.
  if (Mode() == eState::Freestyle || !Input::GetMouseButtonDown(0)) return;
  // A press on a control belongs to the control, as in the regions' own handler.
  if (Input::IsPointerOverUI()) return;
  if (Host().PaletteIsDragging()) return;
  if (Input::TouchCount() > 1 || IsOnPaletteStrip(Input::MousePosition())) return;
  Camera* camera = MainCamera.Get();
  if (!camera || camera->OrthographicSize() < CameraMaxZoom) return;
  Vec3 origin, direction;
  camera->ScreenPointToRay(Input::MousePosition(), origin, direction);
  const auto under = Physics::RaycastAll(origin, direction);
  if (under.empty()) return;
  // The ray must hit something first; only then does the sphere widen the search to neighbours.
  // Its radius follows the zoom: 0.1 world units at camera size 5. The first ray hit counts as the
  // one on top, and the non-empty check above is what makes begin() + 1 valid below.
  const auto touched = Physics::SphereCastAll(origin, 0.02f * camera->OrthographicSize(), direction);
  for (const RaycastHit& hit : touched) {
    // Regions under the finger but covered by the one drawn on top are never filled.
    const bool covered = std::any_of(under.begin() + 1, under.end(),
                                     [&](const RaycastHit& u) { return u.collider == hit.collider; });
    if (covered) continue;
    SVGShape* region = hit.collider->GetComponent<SVGShape>();
    // The first region that accepts the fill ends the search, so one tap fills at most one region.
    if (region && region->FillIn()) {
      Host().CurrentArtworkChanged();
      StrokeFilled();
      break;
    }
  }
}

// Records and regions are walked in parallel by shapeID, and only a region whose highlight has to
// change is touched. Going from colour 1 to 2, the open regions of 1 lose their highlight and
// those of 2 gain it; finished regions are left as they are.
void SVGManager::UpdateCurrentColor(int colorID) {
  currentColor = colorID;
  for (size_t i = 0; i < scObjects.size() && i < shapes.size(); ++i) {
    ShapeColorObject& r = scObjects[i];
    SVGShape* region = shapes[i].Get();
    if (!region) continue;
    if (r.colorID == colorID && !r.done && !r.highlighted) {
      region->Highlight();
      r.highlighted = true;
    } else if (r.colorID != colorID && r.colorID >= 0 && !r.done && r.highlighted) {
      region->Unhighlight();
      r.highlighted = false;
    }
  }
}

// One open region of the colour ends the check. A colour without regions therefore counts as
// complete.
void SVGManager::CheckColorComplete(int colorID) {
  for (const ShapeColorObject& r : scObjects)
    if (r.colorID == colorID && !r.done) return;
  if (ColoringScreenPort* screen = Coloring()) screen->SetButtonComplete(colorID);
  currentColor = -1;
  CheckArtworkComplete();
}

// Unlike CheckColorComplete, this leaves the selected colour alone, so it can mark every finished
// button in one pass.
void SVGManager::CheckAllColorsComplete() {
  for (int c = 0; c < static_cast<int>(colorsList.size()); ++c) {
    const bool open = std::any_of(scObjects.begin(), scObjects.end(),
                                  [c](const ShapeColorObject& r) { return r.colorID == c && !r.done; });
    if (open) continue;
    if (ColoringScreenPort* screen = Coloring()) screen->SetButtonComplete(c);
    CheckArtworkComplete();
  }
}

void SVGManager::CheckArtworkComplete() {
  // The finished state is shown, saved and logged once a visit, however many colours end at once.
  if (finishedShown) return;
  // Regions with colour id -1 belong to no palette colour and do not hold up completion.
  for (const ShapeColorObject& r : scObjects)
    if (!r.done && r.colorID != -1) return;
  finishedShown = true;
  if (ColoringCamera* c = cam.Get()) c->StartLerpToCenter();
  if (GameObject* p = particles.Get()) p->SetActive(true);
  if (ColoringScreenPort* screen = Coloring()) {
    screen->DisableSnapCenterButton();
    screen->ActivateWon();
  }
  // Set before saving, so that the written record already carries the completion.
  playerArtdata.isCompleted = true;
  SaveProgress();
  Log::Info("artwork complete!");
}

void SVGManager::SaveProgress() {
  // A record not yet read for this visit would overwrite the saved one with nothing.
  if (!saveLoaded) return;
  const std::string file = ProgressFileName();
  // Basic mode saves after each new region, so the flag keeps the notice from coming back with
  // every fill.
  if (SVG::Utils::IsSaveRefused(file) && !unsavedNoticeShown) {
    unsavedNoticeShown = true;
    if (ColoringScreenPort* screen = Coloring()) screen->ShowNotice(UNSAVED_NOTICE);
  }
  SVG::Utils::SerializeAndSave(playerArtdata, file);
}

void SVGManager::LoadColorsFromSave() {
  playerArtdata = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(ProgressFileName());
  playerCashArt = PlayerArtworkData{};
  currentCash = 0;
  shownBeforeHistory.clear();
  // Raised only once the record is in place, because SaveProgress writes nothing before that.
  saveLoaded = true;
  auto& ids = playerArtdata.coloredShapes;
  const auto& colors = playerArtdata.freestyleColor;
  if (Mode() == eState::Freestyle && ids.size() > colors.size()) {
    // An id without its colour has nothing to show: such regions stay blank.
    Log::Warning("Progress " + ProgressFileName() + ": " + std::to_string(ids.size()) + " regions but " +
                 std::to_string(colors.size()) + " colours; the regions without a colour are blank");
    // Ids and colours pair up by position. With 5 ids and 3 colours the last two ids go, and
    // entries appended on leaving line up again.
    ids.resize(colors.size());
  }
}

// In basic mode a new id goes into the saved record and is written at once, while a repeated id is
// ignored. In freestyle the paint only enters the undo history; SaveOnLeaving later saves from the
// regions themselves.
void SVGManager::AddColoredShapeID(int shapeID) {
  if (Mode() != eState::Freestyle) {
    auto& ids = playerArtdata.coloredShapes;
    if (std::find(ids.begin(), ids.end(), shapeID) != ids.end()) return;
    ids.push_back(shapeID);
    SaveProgress();
    return;
  }
  auto& ids = playerCashArt.coloredShapes;
  auto& colors = playerCashArt.freestyleColor;
  // A paint after undos starts a new branch: the undone entries can no longer come back.
  ids.resize(static_cast<size_t>(currentCash));
  // With 5 entries of which 2 are undone, currentCash is 3: the last two are cut and the new paint
  // becomes the fourth.
  colors.resize(static_cast<size_t>(currentCash));
  ids.push_back(shapeID);
  colors.push_back(SVGUtils::ColorToHex(Color32(freestyleColor)));
  // Each call adds one paint, so dropping one entry is enough: the 21st pushes out the first. Its
  // colour replaces any stored earlier for that region, being the more recent of the two.
  if (ids.size() > HISTORY_LIMIT) {
    // The dropped paint is what its region shows under the entries that remain.
    shownBeforeHistory[ids.front()] = SVGUtils::HexToColor(colors.front());
    ids.erase(ids.begin());
    colors.erase(colors.begin());
  }
  currentCash = static_cast<int>(ids.size());
}

void SVGManager::UseHint() {
  if (ColoringCamera* c = cam.Get()) c->FocusOnHint();
}

Routine SVGManager::AuroColoring() {
  Ref<SVGManager> self(this);
  // The manager may be destroyed while the routine waits for the next frame, so self is tested
  // before any member is read. Regions already done are passed over without using up a frame.
  for (size_t i = 0; self && i + 1 < shapes.size(); ++i) {
    if (i >= scObjects.size() || scObjects[i].done) continue;
    if (SVGShape* region = shapes[i].Get()) region->FillShape();
    co_await EndOfFrame{};
  }
}

FreeColorPort* SVGManager::currentFreeColor() const { return dynamic_cast<FreeColorPort*>(freeColor.Get()); }

void SVGManager::ActivateFreeColor(FreeColorPort* _FreeColor) {  // NOLINT(bugprone-reserved-identifier)
  if (FreeColorPort* active = currentFreeColor()) active->Deactivate();
  // The port is kept as a Component reference, which currentFreeColor casts back. A null argument
  // leaves no button active.
  freeColor = dynamic_cast<Component*>(_FreeColor);
}

// Steps back one entry but keeps it in the list for Redo. The colour to restore is looked for in
// three places: older entries of the same region, then paints dropped from the history, then the
// colour at the start of the visit. With red on region 4, blue on 7 and green on 4, the first undo
// turns region 4 red again.
void SVGManager::Undo() {
  auto& ids = playerCashArt.coloredShapes;
  if (ids.empty() || currentCash <= 0) return;
  --currentCash;
  const int id = ids[static_cast<size_t>(currentCash)];
  SVGShape* region = ShapeAt(id);
  if (!region) return;
  // The region goes back to what it showed before this paint, and baseColor follows, so
  // that what is saved on leaving is what is shown.
  for (int k = currentCash - 1; k >= 0; --k) {
    if (ids[static_cast<size_t>(k)] != id) continue;
    const Color earlier = SVGUtils::HexToColor(playerCashArt.freestyleColor[static_cast<size_t>(k)]);
    region->SetColor(earlier);
    region->baseColor = earlier;
    return;
  }
  if (auto before = shownBeforeHistory.find(id); before != shownBeforeHistory.end()) {
    region->SetColor(before->second);
    region->baseColor = before->second;
    return;
  }
  // No earlier paint of this visit remains for the region, so it returns to its starting colour,
  // or to blank when that has zero alpha.
  region->ClearColor();
  if (region->startColor.a > 0) region->SetColor(region->startColor);
}

void SVGManager::Redo() {
  auto& ids = playerCashArt.coloredShapes;
  if (ids.empty() || currentCash >= static_cast<int>(ids.size())) return;
  // currentCash is the position of the first undone entry, so it is read before it moves on.
  if (SVGShape* region = ShapeAt(ids[static_cast<size_t>(currentCash)])) {
    const Color again = SVGUtils::HexToColor(playerCashArt.freestyleColor[static_cast<size_t>(currentCash)]);
    region->SetColor(again);
    region->baseColor = again;
  }
  // Advances even when the region is gone, so that the position stays in step with the history.
  ++currentCash;
}

void SVGManager::ShareImage() {
  const auto path = DataFolder::FilePath(svgFileName);
  const std::optional<std::string> text = path ? ReadFile(*path) : std::nullopt;
  if (!text) {
    Log::Warning("Share: no text file for " + svgFileName + "; nothing shared");
    return;
  }
  Host().ShareImage(*text, svgFileName);
}

void SVGManager::OnBack() {
  SaveOnLeaving();
  StopAllRoutines();
}

// Basic mode has already saved each fill, so only freestyle gathers its regions here. A region
// that was red at the start and is now blue is appended as a further entry, leaving the red one in
// the record; savedIndex keeps the last position per region.
void SVGManager::SaveOnLeaving() {
  if (Mode() == eState::Freestyle && saveLoaded) {
    for (const Ref<SVGShape>& ref : shapes) {
      const SVGShape* region = ref.Get();
      if (!region || SVGUtils::ColorsEqual(region->baseColor, Color::Clear())) continue;
      const std::string shown = SVGUtils::ColorToHex(Color32(region->baseColor));
      // Only what differs from the start of the visit is appended.
      if (region->startColor.a > 0 && shown == SVGUtils::ColorToHex(Color32(region->startColor))) continue;
      playerArtdata.coloredShapes.push_back(region->shapeID);
      playerArtdata.freestyleColor.push_back(shown);
    }
    SaveProgress();
  }
  // Must follow SaveProgress, which does nothing once this is false. A second call then adds no
  // duplicate entries.
  saveLoaded = false;
  Host().SavePlayerData();
  StopAllRoutines();
  Host().ClearFadeInDone();
}

// The screen is looked up again whenever the cached one is gone. The result may be null, so
// callers test it, and the warning is logged once.
ColoringScreenPort* SVGManager::Coloring() {
  if (auto* cached = dynamic_cast<ColoringScreenPort*>(coloring.Get())) return cached;
  ColoringScreenPort* found = Host().Screen();
  coloring = dynamic_cast<Component*>(found);
  if (!found && !screenMissingLogged) {
    screenMissingLogged = true;
    Log::Warning("SVGManager: no colouring screen is shown; palette and progress are not shown");
  }
  return found;
}

void SVGManager::UpdateColoringScreen() {
  if (ColoringScreenPort* screen = Coloring()) screen->PopulatePalette();
}
void SVGManager::RemoveOverlay() {
  if (ColoringScreenPort* screen = Coloring()) screen->RemoveOverlay();
}
void SVGManager::SetLoadingText(const std::string& text) {
  if (ColoringScreenPort* screen = Coloring()) screen->SetLoadingText(text);
}
void SVGManager::ShowTapContext(const std::string& text) {
  if (ColoringScreenPort* screen = Coloring()) screen->ShowTapContext(text);
}
