#pragma once
// The screen of the colouring scene: palette bar, hint, snap-to-centre, share and
// description buttons, loading overlay, message box and the hint panel.
#include <string>
#include <vector>

#include "coloring_ui/PaletteButton.h"
#include "coloring_ui/PaletteScroll.h"
#include "engine/ColoringScreenPort.h"
#include "platform/anim/Anim.h"
#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

/// Registered with the screen manager as "ColoringScreen". The fields are parts of the
/// screen's layout, set by its template; copies point at their own parts.
class ColoringScreen : public AScreen, public ColoringScreenPort {
 public:
  ColoringScreen() = default;
  ColoringScreen(const ColoringScreen&) = default;

  /// States of the screen's animator and of the loading indicator.
  static constexpr const char* OVERLAY_FADE_OUT = "OverlayFadeOut";
  static constexpr const char* FADE_IN = "FadeIn";
  static constexpr const char* CIRCLE_EXIT = "CircleExit";
  /// Resource path of the freestyle controls.
  static constexpr const char* FREESTYLE_TEMPLATE = "Prefabs/UI/Screens/FreestyleColoringUI";
  /// Seconds the description and the message box stay up.
  static constexpr float DESCRIPTION_SECONDS = 6;
  static constexpr float CONTEXT_SECONDS = 2.5f;
  static constexpr float NOTICE_SECONDS = 5;

  platform::Ref<platform::GameObject> colorContainer;
  platform::Ref<platform::UIText> tapContextText;
  platform::Ref<platform::GameObject> tapContextContainer;
  platform::Ref<platform::Button> snapCenterBtn;
  /// Has a child text label named "text".
  platform::Ref<platform::Button> hintBtn;
  /// Shown in place of the hint button once the artwork is finished; shares its picture.
  platform::Ref<platform::Button> ShareBtn;
  platform::Ref<platform::Button> DescriptionBtn;
  platform::Ref<platform::Button> AutoColoringBtn;
  /// Template of one palette button (carries a PaletteButton).
  platform::Ref<platform::GameObject> paletteBtnReference;
  /// The hint panel (ShopUI), hidden until needed.
  platform::Ref<platform::GameObject> shop;
  /// The palette bar; its anchored y is its top edge above the bottom of the screen.
  platform::Ref<platform::RectTransform> paletteReference;
  platform::Ref<platform::UIText> loadingText;
  platform::Ref<platform::Animator> loadingCircle;
  platform::Ref<platform::UIText> TextСongratulations;
  /// Its parent panel is shown and hidden.
  platform::Ref<platform::UIText> TextDescription;
  platform::Ref<platform::Slider> progressLoading;
  platform::Ref<PaletteButton> selectedBtn;
  /// One per palette colour, by colour index.
  std::vector<platform::Ref<PaletteButton>> buttons;
  /// Gate of the message box; nothing sets it.
  bool allowShowContextBox = false;
  platform::Ref<platform::Animator> animator;
  /// The palette bar's anchored y when the screen was created.
  float paletteY = 0;
  /// Anchored y of the palette bar plus 10, in units of a 1920-high layout: screen points
  /// below it are not colouring taps.
  float Ypos = 0;

  /// True while one of the screen's palette strips is dragged.
  bool PaletteIsDragging() const;

  // Called by the colouring logic.
  void PopulatePalette() override;
  void SetButtonComplete(int colorID) override;
  void ActivateWon() override;
  void DisableSnapCenterButton() override;
  void ShowSnapCenterButton() override;
  void RemoveOverlay() override;
  void SetLoadingText(const std::string& text) override;
  void ShowTapContext(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void NudgeColor(int colorID) override;

  void Show() override;
  /// The system back action: the base step, then leaving when one screen name is stacked.
  void OnBack() override;
  /// Leaves the artwork: hides the banner, saves, plays the closing animation.
  void OnBackButtonPress();
  /// The end of the closing animation: to the scene "Main", or the end of the program
  /// when there is none.
  void SwitchScene();
  /// Lifts the palette bar above the banner.
  void Resize();
  /// Fills the loading bar towards `value` by 0.01 per frame.
  void SliderProgress(int value);
  void DisableAnimator();

  void SetHintButton();
  void OnHintPress();
  void OnSnapCenterPress();
  /// The finished artwork's watermarked picture, through the colouring logic.
  void OnShare();
  void ShowDescription();
  void DeactivateDescription();
  void DisableContext();
  void AutoColoring();

  void PlayerData_HintValueChanged() { SetHintButton(); }
  void AdManager_OnRewardVideoRewarded();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  platform::Routine SliderRoutine(int value);
  void UpdatePaletteProgress();
  platform::EventToken hintToken = 0, rewardToken = 0, bannerToken = 0, cameraToken = 0;
  platform::DelayedCallHandle contextHide = 0;
  size_t paintedSeen = static_cast<size_t>(-1);
  /// The numbered colours' strip and, in freestyle, the swatches' strip.
  std::vector<platform::Ref<PaletteScroll>> paletteScrolls;
  bool leaving = false;
};
