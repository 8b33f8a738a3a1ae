#pragma once
// The actions of a started artwork: continue, restart, delete; a finished one replays its
// filling region by region and can be shared or saved as an animated picture.
#include <string>

#include "core/HDWallpaper.h"
#include "library/ArtworkStage.h"
#include "library/StageCamera.h"
#include "platform/anim/Anim.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

/// Registered as "ResetScreen"; the artwork cells show it and call Setup at once. The
/// fields are parts of its layout, set by its template.
class ResetScreen : public AScreen {
 public:
  /// The replay stage's layer and place: apart from the thumbnail and watermark stages,
  /// drawn by the screen's own camera, so no capture of another stage can overlap.
  static constexpr int REPLAY_LAYER = 28;
  static inline const platform::Vec3 REPLAY_POSITION{30, 0, 0};
  static constexpr int FRAME_SIZE = 300;
  static constexpr float BUILD_SECONDS = 0.5f;
  static constexpr float STEP_SECONDS = 0.05f;
  static constexpr float END_SECONDS = 0.1f;
  static constexpr float DELETE_SECONDS = 0.35f;
  static constexpr const char* DISAPEAR = "Disapear";

  /// Shows the thumbnail, then the replay frames.
  platform::Ref<platform::UIImage> rawImage;
  platform::Ref<platform::GameObject> ContinuePanel;
  platform::Ref<platform::GameObject> SharePanel;
  /// The confirmation box (spelled with a Cyrillic С); its first child is the box's content.
  platform::Ref<platform::Animator> СonfirmationPanel;
  platform::Ref<platform::GameObject> mainPanel;
  platform::Ref<platform::UIText> textLabel;
  platform::Ref<platform::UIText> textButton;
  /// A short line for the player (where a shared picture went).
  platform::Ref<platform::UIText> toast;
  /// The artwork acted on; records live as long as the gallery manager.
  HDWallpaper* wallpaper = nullptr;
  bool isRestart = false;

  void Setup(platform::TexturePtr thumb, HDWallpaper* relatedFilename, bool isCompleted);
  void Show() override;
  /// The base back step, then the replay stops.
  void OnBack() override;

  void OnContinuePress();
  void OnRestartPress();
  void OnDeletePress();
  void OnSharePress();
  /// Writes the replay as an animated PNG and hands it to the share sheet.
  void OnSaveReplayPress();
  void OnConfirm();
  void CancelConfirm();
  void OnResetAllPress();
  void RestartConfirm();
  void DeleteConfirm();

  /// The replay: the stage is built, shown, then one region more per step in fill order.
  platform::Routine FillingGradient();
  /// One frame of the replay camera into rawImage; captures never overlap.
  platform::Routine SaveTextureFromCameraRender();
  static platform::GameObject* CreateSpecialImage(const std::string& filepath, platform::GameObject* parent,
                                                  const platform::Rect& viewBox);

  /// The replay is running.
  bool Replaying() const { return replaying; }
  /// The replay frame shown (owned here); nullptr while the thumbnail shows.
  const platform::TexturePtr& ReplayFrame() const { return replayFrame; }
  /// Frames captured by this screen's replay so far.
  int FramesCaptured() const { return framesCaptured; }

 protected:
  void OnDestroy() override;

 private:
  void StopReplay();
  void ShowConfirmation(bool restart);
  void ShowToast(const std::string& text);
  /// The artwork's text: the data folder's copy, else the library's.
  std::string ArtworkText() const;
  ArtworkStage stage;
  StageCamera camera;
  platform::TexturePtr replayFrame;
  platform::RoutineHandle replay = 0;
  bool replaying = false;
  int framesCaptured = 0;
  platform::EventToken sharedToken = 0;
  platform::Ref<platform::Component> sharedSource;
  platform::DelayedCallHandle toastHide = 0;
};
