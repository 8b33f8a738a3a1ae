/*
 * Runs the actions for one artwork and, when it is finished, replays its filling in the picture
 * frame. Setup supplies the artwork and chooses the continue or share panel, so it must come
 * before the actions. The replay is a routine that shares the stage, the camera and the replay
 * frame with the rest of the screen; StopReplay is the one place that ends it early, and leaving,
 * continuing or asking for confirmation goes through it. Restart and delete share one confirmation
 * box, with isRestart remembering which was asked. Sharing and replay export report back later
 * through callbacks.
 */
#include "screens/ResetScreen.h"

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "library/ReplayExport.h"
#include "library/WaterMark.h"
#include "platform/io/IO.h"
#include "platform/services/Services.h"
#include "screens/GalleryScreen.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {
constexpr float TOAST_SECONDS = 4;

SVGUtils::ShapeMaterials GalleryMaterials() {
  // Without a gallery manager or renderer the materials stay at their defaults.
  SVGUtils::ShapeMaterials materials;
  if (GalleryManager* gallery = GalleryManager::Instance())
    if (ThumbnailRenderer* renderer = gallery->Renderer())
      materials = {renderer->svgMat, renderer->svgGradientMaterial};
  return materials;
}

eState LibraryMode() {
  GalleryManager* gallery = GalleryManager::Instance();
  return gallery ? gallery->currentState : eState::Basic;
}
}  // namespace

void ResetScreen::Show() { AScreen::Show(); }

void ResetScreen::Setup(TexturePtr thumb, HDWallpaper* relatedFilename, bool isCompleted) {
  // A replay of the previous artwork would otherwise go on writing its frames over the new
  // thumbnail.
  StopReplay();
  replayFrame = nullptr;
  if (UIImage* image = rawImage.Get()) {
    image->sprite = nullptr;
    image->texture = std::move(thumb);
    image->SetColor(Color::White());
  }
  wallpaper = relatedFilename;
  if (GameObject* panel = mainPanel.Get()) panel->SetActive(true);
  if (GameObject* panel = ContinuePanel.Get()) panel->SetActive(!isCompleted);
  if (GameObject* panel = SharePanel.Get()) panel->SetActive(isCompleted);
  // Started last, because the routine takes the artwork's text, name and progress from the
  // wallpaper field set above.
  if (isCompleted) replay = StartRoutine(FillingGradient());
}

void ResetScreen::OnBack() {
  AScreen::OnBack();
  StopReplay();
}

void ResetScreen::OnContinuePress() {
  StopReplay();
  if (GalleryManager* gallery = GalleryManager::Instance()) gallery->SetSVGString(wallpaper);
}

void ResetScreen::ShowConfirmation(bool restart) {
  isRestart = restart;
  if (Animator* animator = СonfirmationPanel.Get()) {
    // Shown anew, so its appearing animation starts from the beginning.
    GameObject& panel = animator->GetGameObject();
    panel.SetActive(false);
    panel.SetActive(true);
    if (panel.ChildCount() > 0) panel.Child(0)->SetActive(true);
  }
  // One box serves both questions, so its title and button are rewritten at each opening to match
  // isRestart.
  if (UIText* label = textLabel.Get()) label->SetText(restart ? "Restart Picture?" : "Delete Picture?");
  if (UIText* label = textButton.Get()) label->SetText(restart ? "Restart" : "Delete");
  StopReplay();
}

void ResetScreen::OnRestartPress() { ShowConfirmation(true); }
void ResetScreen::OnDeletePress() { ShowConfirmation(false); }

void ResetScreen::OnConfirm() {
  if (isRestart) {
    RestartConfirm();
    return;
  }
  if (Animator* animator = СonfirmationPanel.Get()) animator->Play(DISAPEAR);
  // The deletion waits 0.35 seconds after the box starts to close, because DeleteConfirm leaves
  // the screen through OnBack. A restart has no such wait and opens the artwork directly.
  Invoke([this] { DeleteConfirm(); }, DELETE_SECONDS);
}

void ResetScreen::CancelConfirm() {
  if (Animator* animator = СonfirmationPanel.Get()) animator->Play(DISAPEAR);
}

void ResetScreen::RestartConfirm() {
  GalleryManager* gallery = GalleryManager::Instance();
  if (!gallery || !wallpaper) return;
  // The reset precedes the opening, so that the artwork is not opened with the progress being
  // discarded.
  gallery->Reset(wallpaper->filename());
  gallery->SetSVGString(wallpaper);
}

void ResetScreen::DeleteConfirm() {
  GalleryManager* gallery = GalleryManager::Instance();
  // Noted before anything is deleted, since the flag still decides below whether the grid is
  // refreshed. Library artworks are only reset and keep their place there.
  const bool own = wallpaper && wallpaper->ownPicture;
  if (gallery && wallpaper) {
    if (own) gallery->DeleteOwnPicture(*wallpaper);
    else gallery->Reset(wallpaper->filename());
  }
  OnBack();
  // A deleted picture leaves the grid under this screen.
  if (UIScreenManager* screens = UIScreenManager::Instance(); own && screens)
    if (auto* grid = dynamic_cast<GalleryScreen*>(screens->GetActiveScreen(ScreenNames::GALLERY_SCREEN)))
      grid->UpdateCategories();
}

void ResetScreen::OnResetAllPress() {
  if (GalleryManager* gallery = GalleryManager::Instance()) gallery->ResetAll();
}

std::string ResetScreen::ArtworkText() const {
  // Callers take an empty text to mean there is nothing to share or replay.
  if (!wallpaper) return {};
  if (const auto path = DataFolder::FilePath(wallpaper->filename()))
    if (std::optional<std::string> text = ReadFile(*path)) return *text;
  // The library still has the text when the data folder's copy is gone.
  GalleryManager* gallery = GalleryManager::Instance();
  return gallery ? gallery->SvgData(*wallpaper) : std::string();
}

void ResetScreen::ShowToast(const std::string& text) {
  UIText* label = toast.Get();
  if (!label) return;
  label->SetText(text);
  label->GetGameObject().SetActive(true);
  // The timer of an earlier toast would hide the new text too soon. With one toast at 0 seconds
  // and another at 3, the second stays until 7 instead of going at 4.
  CancelInvoke(toastHide);
  toastHide = Invoke(
      [this] {
        if (UIText* shown = toast.Get()) shown->GetGameObject().SetActive(false);
      },
      TOAST_SECONDS);
}

void ResetScreen::OnSharePress() {
  WaterMark* mark = WaterMark::Find();
  const std::string text = ArtworkText();
  if (!mark || !wallpaper || text.empty()) {
    Log::Warning("ResetScreen: nothing to share");
    return;
  }
  // Subscribing once per watermark object keeps a second press from showing each result twice. It
  // happens before ShareImage, so a result reported within that call is heard as well.
  if (sharedSource.Get() != mark) {
    Ref<ResetScreen> self(this);
    sharedToken = mark->OnShared.Add([self](const std::string& where) {
      if (ResetScreen* screen = self.Get())
        screen->ShowToast(where.empty() ? "The picture could not be saved" : "Shared: " + where);
    });
    sharedSource = mark;
  }
  mark->ShareImage(text, wallpaper->filename(), LibraryMode());
}

void ResetScreen::OnSaveReplayPress() {
  if (!wallpaper) return;
  ReplayExporter* exporter = GetGameObject().GetComponent<ReplayExporter>();
  if (!exporter) exporter = GetGameObject().AddComponent<ReplayExporter>();
  // A press during a running export is ignored, so two exports never write the same file at once
  // from this screen.
  if (exporter->Busy()) return;
  ArtworkStageInput input;
  input.svgText = ArtworkText();
  input.filename = wallpaper->filename();
  input.mode = LibraryMode();
  // Each mode has its own progress file: an artwork named "fox" uses "fox.kov" in basic mode and
  // "fox_freestyle.kov" in freestyle. Without the file the input keeps its default progress.
  const std::string progressFile = input.filename + (input.mode == eState::Freestyle ? "_freestyle.kov" : ".kov");
  if (SVG::Utils::FileExist(progressFile))
    input.progress = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(progressFile);
  if (const auto path = DataFolder::FilePath(input.filename)) input.specialImagePath = path->string();
  const auto out = DataFolder::FilePath(input.filename + "_replay.png");
  if (!out) return;
  Ref<ResetScreen> self(this);
  ShowToast("Saving the replay…");
  // The export can outlast the screen, so the callback holds a Ref and its own copy of the path. A
  // finished file still goes to the share sheet when the screen is gone; only the toast is
  // skipped.
  exporter->Start(input, *out, ReplayExportOptions{}, GalleryMaterials(), [self, file = *out](bool written) {
    ResetScreen* screen = self.Get();
    if (!written) {
      if (screen) screen->ShowToast("The replay could not be saved");
      return;
    }
    const std::string where = ShareSheet::ShareFile(file);
    if (screen) screen->ShowToast(where.empty() ? "The replay could not be saved" : "Replay saved: " + where);
  });
}

GameObject* ResetScreen::CreateSpecialImage(const std::string& filepath, GameObject* parent, const Rect& viewBox) {
  return ArtworkStage::CreateSpecialImage(filepath, parent, viewBox);
}

Routine ResetScreen::FillingGradient() {
  replaying = true;
  ArtworkStageInput input;
  input.svgText = ArtworkText();
  input.filename = wallpaper ? wallpaper->filename() : std::string();
  input.mode = LibraryMode();
  input.lineThickness = 1.4f;
  input.options = SVGUtils::GetNormalTesselationOptions();
  if (const auto path = DataFolder::FilePath(input.filename)) input.specialImagePath = path->string();
  // Read before the stage is built: the fills to replay, in the order they were made.
  const std::string progressFile = input.filename + (input.mode == eState::Freestyle ? "_freestyle.kov" : ".kov");
  if (SVG::Utils::FileExist(progressFile))
    input.progress = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(progressFile);
  // Without text, a graphics device or a built stage nothing has been captured yet, so the routine
  // can simply end.
  if (input.svgText.empty() || !GfxDevice::Current() ||
      !stage.Build(input, &GetGameObject(), REPLAY_POSITION, REPLAY_LAYER, GalleryMaterials())) {
    // The thumbnail stays.
    replaying = false;
    co_return;
  }
  if (!camera.Get()) camera.Create(&GetGameObject(), REPLAY_POSITION, REPLAY_LAYER, FRAME_SIZE, stage.ViewBox());
  // The first frame shows the stage before any step, and each step then adds one frame. With 20
  // steps that makes 21 captures and 0.5 + 20 × 0.05 + 0.1 = 1.6 seconds of set waits, besides the
  // waits for the end of a frame.
  co_await SaveTextureFromCameraRender();
  co_await Seconds{BUILD_SECONDS};
  for (size_t k = 0; k < stage.StepCount(); ++k) {
    co_await Seconds{STEP_SECONDS};
    stage.Step(k);
    co_await SaveTextureFromCameraRender();
  }
  co_await Seconds{END_SECONDS};
  // The last frame stays on show after the stage is gone, because rawImage holds a texture of its
  // own.
  stage.Destroy();
  camera.Release();  // the multisampled target is only needed while replaying
  replaying = false;
}

Routine ResetScreen::SaveTextureFromCameraRender() {
  // The camera is on only until the end of this frame, when its picture is ready to be read;
  // between steps it draws nothing.
  camera.SetActive(true);
  co_await EndOfFrame{};
  TexturePtr frame = camera.Read();
  camera.SetActive(false);
  // A failed read leaves the previous picture in place and is not counted.
  if (!frame) co_return;
  ++framesCaptured;
  // The previous replay frame goes with this assignment; the thumbnail is the record's.
  replayFrame = std::move(frame);
  if (UIImage* image = rawImage.Get()) {
    image->sprite = nullptr;
    image->texture = replayFrame;
  }
}

void ResetScreen::StopReplay() {
  // The routine is stopped before the camera and stage go, or it could resume and step a stage
  // that no longer exists.
  if (replay) StopRoutine(replay);
  replay = 0;
  replaying = false;
  camera.Release();
  // Nothing of the replay stays on a stage a camera could draw.
  stage.Destroy();
}

void ResetScreen::OnDestroy() {
  // The cast gives null when nothing was ever shared or the watermark is already gone, and then
  // there is no subscription to remove.
  if (WaterMark* mark = dynamic_cast<WaterMark*>(sharedSource.Get())) mark->OnShared.Remove(sharedToken);
  AScreen::OnDestroy();
}
