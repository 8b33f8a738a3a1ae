/*
 * Connects the colouring screen's widgets to the colouring logic: presses become calls on the
 * SVGManager, and its colours and painted regions come back as palette buttons and their progress.
 * Awake wires the buttons and records the palette bar's resting height, from which Resize places
 * the bar above a banner. OnEnable and OnDisable pair the subscriptions to hint, reward and banner
 * events. PopulatePalette keeps each button at the index of its colour ID, and the methods that
 * take a colour ID rely on that. LateUpdate refreshes progress and hides the snap button once the
 * view is home.
 */
#include "coloring_ui/ColoringScreen.h"

#include <algorithm>

#include "coloring_ui/AdManager.h"
#include "coloring_ui/FreestyleColors.h"
#include "coloring_ui/PaletteScroll.h"
#include "coloring_ui/PlayerData.h"
#include "core/HDWallpaper.h"
#include "engine/ColoringCamera.h"
#include "engine/SVGManager.h"
#include "library/GalleryManager.h"
#include "platform/anim/Anim.h"
#include "platform/widgets/Widgets.h"
#include "ui/SceneNames.h"
#include "ui/SceneSwitcher.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {

/// The colouring logic of the scene, without making one when there is none.
SVGManager* Manager() {
  // The scene search covers a manager that exists but is not stored as the instance.
  if (SVGManager* stored = SVGManager::StoredInstance()) return stored;
  return FindObjectOfType<SVGManager>();
}

// A part absent from the layout is skipped, so callers need no check of their own.
template <class T>
void SetShown(const Ref<T>& part, bool shown) {
  if (T* p = part.Get()) p->GetGameObject().SetActive(shown);
}

// The callback holds a Ref rather than the bare pointer, since the button could be pressed after
// the screen is gone. Listeners add up: wiring a button twice would run its action twice per
// press.
template <class T>
void OnClick(const Ref<Button>& button, T* screen, void (T::*action)()) {
  Button* b = button.Get();
  if (!b) return;
  Ref<T> self(screen);
  b->onClick.Add([self, action] {
    if (self) (self.Get()->*action)();
  });
}

// Can be null when no artwork is chosen; callers check.
HDWallpaper* CurrentArtwork() { return GalleryManager::Instance()->CurrentSVG; }

}  // namespace

void ColoringScreen::Awake() {
  SetShown(AutoColoringBtn, false);
  RectTransform* bar = paletteReference.Get();
  // Kept 10 units above the bar: with the bar at y 100, Ypos is 110. Resize repeats this after
  // moving the bar.
  if (bar) Ypos = bar->AnchoredPosition().y + 10;

  if (GalleryManager::Instance()->currentState == eState::Freestyle && DescriptionBtn) {
    // The controls are created beside the description button, so freestyle needs that button in
    // the layout even if it is hidden further down.
    GameObject* controls = Templates::Instantiate(FREESTYLE_TEMPLATE, DescriptionBtn->GetGameObject().Parent());
    auto* colors = controls ? controls->GetComponentInChildren<FreestyleColors>(true) : nullptr;
    auto* strip = colors ? colors->GetComponent<RectTransform>() : nullptr;
    if (strip && bar) {
      // As a child of the bar the strip moves with it when Resize makes room for a banner. Its x
      // is kept and its y set to 0.
      strip->GetGameObject().SetParent(&bar->GetGameObject(), false);
      strip->SetAnchoredPosition({strip->GetTransform().LocalPosition().x, 0});
    }
    // Numbers and hints mean nothing in freestyle: the swatches take the palette's place.
    if (GameObject* container = colorContainer.Get())
      if (auto* scroll = container->GetComponentInParent<PaletteScroll>()) scroll->GetGameObject().SetActive(false);
    SetShown(hintBtn, false);
  }

  // Hidden until ActivateWon swaps it in for the hint button.
  SetShown(ShareBtn, false);
  OnClick(ShareBtn, this, &ColoringScreen::OnShare);
  // Gathered after the freestyle controls are in place, so that a scroll they bring can be counted
  // by PaletteIsDragging too.
  for (PaletteScroll* scroll : GetGameObject().GetComponentsInChildren<PaletteScroll>(true))
    paletteScrolls.emplace_back(scroll);

  HDWallpaper* artwork = CurrentArtwork();
  if (!artwork || artwork->image_description.empty()) SetShown(DescriptionBtn, false);
  else OnClick(DescriptionBtn, this, &ColoringScreen::ShowDescription);

  SVGManager* manager = Manager();
  if (ColoringCamera* camera = manager ? manager->cam.Get() : nullptr) {
    Ref<ColoringScreen> self(this);
    // The token is kept for OnDestroy, because the camera belongs to the scene and can outlive
    // this screen.
    cameraToken = camera->OnCameraMoved.Add([self] {
      if (self) self->ShowSnapCenterButton();
    });
  }

  animator = GetComponent<Animator>();
  // This must be read before the first Resize. Every later position is computed from it, so a
  // value taken from an already raised bar would add the banner's height twice.
  if (bar) paletteY = bar->AnchoredPosition().y;

  AdManager* ads = AdManager::StoredInstance();
  // A banner requested earlier may have raised OnBanner before this screen was listening, so its
  // room is made now.
  if (ads && ads->IsBanerLoaded()) Resize();
}

void ColoringScreen::OnEnable() {
  Ref<ColoringScreen> self(this);
  hintToken = PlayerData::OnHintValueChanged.Add([self] {
    if (self) self->PlayerData_HintValueChanged();
  });
  rewardToken = AdManager::OnRewardVideoRewarded.Add([self] {
    if (self) self->AdManager_OnRewardVideoRewarded();
  });
  bannerToken = AdManager::OnBanner.Add([self] {
    if (self) self->Resize();
  });
  // The hint count may have changed while the screen was disabled and not subscribed.
  SetHintButton();
}

void ColoringScreen::OnDisable() {
  PlayerData::OnHintValueChanged.Remove(hintToken);
  AdManager::OnRewardVideoRewarded.Remove(rewardToken);
  AdManager::OnBanner.Remove(bannerToken);
  // Forgetting the tokens keeps a later Remove from naming a subscription of an earlier enable.
  hintToken = rewardToken = bannerToken = 0;
}

// Manager() is used because it never creates a manager, which would be wrong while the scene is
// being torn down.
void ColoringScreen::OnDestroy() {
  AScreen::OnDestroy();
  if (SVGManager* manager = Manager())
    if (ColoringCamera* camera = manager->cam.Get()) camera->OnCameraMoved.Remove(cameraToken);
}

bool ColoringScreen::PaletteIsDragging() const {
  return std::any_of(paletteScrolls.begin(), paletteScrolls.end(),
                     [](const Ref<PaletteScroll>& scroll) { return scroll && scroll->IsDragging; });
}

void ColoringScreen::Show() {
  AScreen::Show();
  if (GameObject* box = tapContextContainer.Get()) box->SetActive(false);
  SetShown(snapCenterBtn, false);
  // The loading bar is set moving only if it is not already full.
  if (progressLoading && progressLoading->Value() < progressLoading->MaxValue()) SliderProgress(1);
}

// One hint per reward event, whatever amount the network reported.
void ColoringScreen::AdManager_OnRewardVideoRewarded() {
  PlayerData::AddHints(1);
  SetHintButton();
}

void ColoringScreen::SetHintButton() {
  Button* button = hintBtn.Get();
  GameObject* label = button ? button->GetGameObject().Find("text") : nullptr;
  UIText* text = label ? label->GetComponent<UIText>() : nullptr;
  if (!text) return;
  // The label shows the count while hints remain: 3 gives "3". At 0 it reads "Ad" with adverts on
  // and "Free" with them off.
  const int hints = PlayerData::Instance()->Hint;
  // Without adverts the panel gives a free hint instead of a video.
  text->SetText(hints > 0 ? std::to_string(hints) : AdManager::AdsEnabled() ? "Ad" : "Free");
}

// Spends a hint only when there is one and a colour is selected; otherwise the shop panel opens
// and the count stays as it is.
void ColoringScreen::OnHintPress() {
  SVGManager* manager = Manager();
  // With hints left the press always helps: without a colour, the first unfinished one.
  if (manager && PlayerData::Instance()->Hint > 0 && manager->currentColor < 0)
    for (const Ref<PaletteButton>& b : buttons)
      if (PaletteButton* button = b.Get(); button && !button->done) {
        // The test below reads currentColor again, so it sees the colour this selection sets. If
        // every button is done, none is selected and no hint is spent.
        button->Select();
        break;
      }
  if (PlayerData::Instance()->Hint <= 0 || !manager || manager->currentColor < 0) {
    if (GameObject* panel = shop.Get()) panel->SetActive(true);
    return;
  }
  PlayerData::AddHints(-1);
  manager->UseHint();
}

// Rebuilds the palette from scratch. The old buttons go before the early return, so a missing
// manager, template or container leaves an empty palette rather than a stale one.
void ColoringScreen::PopulatePalette() {
  SVGManager* manager = Manager();
  GameObject* reference = paletteBtnReference.Get();
  GameObject* container = colorContainer.Get();
  for (const Ref<PaletteButton>& old : buttons)
    if (PaletteButton* b = old.Get()) Object::Destroy(&b->GetGameObject());
  buttons.clear();
  selectedBtn = nullptr;
  if (!manager || !reference || !container) return;
  const auto& colors = manager->colorsList;
  // Sized up front so that an index equals its colour ID. If the copy for colour 2 had no
  // PaletteButton, slot 2 would stay empty and colour 3 would still be found at 3.
  buttons.resize(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) {
    GameObject* copy = GameObject::Instantiate(reference, container);
    copy->SetName("btn_color_" + std::to_string(i));
    copy->SetActive(true);
    PaletteButton* button = copy->GetComponent<PaletteButton>();
    if (!button) continue;
    button->Setup(colors[i], static_cast<int>(i));
    buttons[i] = button;
  }
  // The largest size_t value matches no real count of painted shapes, so the next LateUpdate is
  // sure to recompute the progress.
  paintedSeen = static_cast<size_t>(-1);
}

// An ID of -1 or one past the end of the palette is ignored, as is an empty slot.
void ColoringScreen::SetButtonComplete(int colorID) {
  if (colorID < 0 || static_cast<size_t>(colorID) >= buttons.size()) return;
  if (PaletteButton* button = buttons[static_cast<size_t>(colorID)].Get()) button->SetComplete();
}

void ColoringScreen::ActivateWon() {
  SetShown(hintBtn, false);
  SetShown(ShareBtn, true);
  if (UIText* text = TextСongratulations.Get()) {
    GameObject& object = text->GetGameObject();
    object.SetActive(true);
    // The text starts at 60% and grows to full size in 0.45 seconds; OutBack carries it slightly
    // past full size before it settles.
    object.GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    Tweener::Scale(&object, {1, 1, 1}, 0.45f).SetEase(Ease::OutBack);
  }
}

void ColoringScreen::OnShare() {
  if (SVGManager* manager = Manager()) manager->ShareImage();
}

void ColoringScreen::DisableSnapCenterButton() { SetShown(snapCenterBtn, false); }

void ColoringScreen::ShowSnapCenterButton() { SetShown(snapCenterBtn, true); }

void ColoringScreen::RemoveOverlay() {
  // Jumping to the maximum also ends a running SliderRoutine, which stops once the value can rise
  // no further.
  if (Slider* slider = progressLoading.Get()) slider->SetValue(slider->MaxValue());
  if (Animator* a = animator.Get()) a->Play(OVERLAY_FADE_OUT, 0, 0);
  if (Animator* circle = loadingCircle.Get()) circle->Play(CIRCLE_EXIT, 0, 0);
}

void ColoringScreen::SetLoadingText(const std::string& text) {
  if (UIText* label = loadingText.Get()) label->SetText(text);
}

void ColoringScreen::ShowTapContext(const std::string& text) {
  if (!allowShowContextBox) return;
  if (UIText* label = tapContextText.Get()) label->SetText(text);
  if (GameObject* box = tapContextContainer.Get()) box->SetActive(true);
  // Without the cancel, the timer of the previous message would close the box early on this one.
  CancelInvoke(contextHide);
  contextHide = Invoke([this] { DisableContext(); }, CONTEXT_SECONDS);
}

// Shares the box and the hide timer with ShowTapContext, so the newest message replaces the other.
// It ignores allowShowContextBox, so a notice appears even when tap texts are turned off.
void ColoringScreen::ShowNotice(const std::string& text) {
  if (UIText* label = tapContextText.Get()) label->SetText(text);
  if (GameObject* box = tapContextContainer.Get()) box->SetActive(true);
  CancelInvoke(contextHide);
  contextHide = Invoke([this] { DisableContext(); }, NOTICE_SECONDS);
}

void ColoringScreen::NudgeColor(int colorID) {
  if (colorID < 0 || static_cast<size_t>(colorID) >= buttons.size()) return;
  if (PaletteButton* button = buttons[static_cast<size_t>(colorID)].Get()) button->Nudge();
}

void ColoringScreen::DisableContext() {
  if (GameObject* box = tapContextContainer.Get()) box->SetActive(false);
}

void ColoringScreen::Resize() {
  RectTransform* bar = paletteReference.Get();
  if (!bar) return;
  AdManager* ads = AdManager::StoredInstance();
  const float banner = ads ? ads->GetBannerHeight() : 0.0f;
  const float height = static_cast<float>(std::max(1, Display::PixelHeight()));
  // The banner's height is in pixels and the bar's in reference units, hence the ratio. On a
  // display twice the reference height, a 200 pixel banner counts as 100 units, so the bar sits at
  // paletteY + 85. Starting from paletteY each time keeps repeated calls from adding up. The lower
  // bound of 1 on the height prevents a division by zero.
  bar->SetAnchoredPosition({0, paletteY + (ReferenceScreen::HEIGHT / height) * banner - 15});
  Ypos = bar->AnchoredPosition().y + 10;
}

void ColoringScreen::ShowDescription() {
  UIText* text = TextDescription.Get();
  if (!text) return;
  if (HDWallpaper* artwork = CurrentArtwork()) text->SetText(artwork->image_description);
  // The text's parent is the panel, so showing or hiding it takes the background along.
  if (GameObject* panel = text->GetGameObject().Parent()) panel->SetActive(true);
  // Each press schedules its own hide; earlier ones stay.
  Invoke([this] { DeactivateDescription(); }, DESCRIPTION_SECONDS);
}

void ColoringScreen::DeactivateDescription() {
  UIText* text = TextDescription.Get();
  if (GameObject* panel = text ? text->GetGameObject().Parent() : nullptr) panel->SetActive(false);
}

void ColoringScreen::OnSnapCenterPress() {
  if (SVGManager* manager = Manager())
    if (ColoringCamera* camera = manager->cam.Get()) camera->StartLerpToCenter();
  // Hidden at once, without waiting for the camera to arrive; if its movement brings the button
  // back, LateUpdate hides it at home.
  DisableSnapCenterButton();
}

void ColoringScreen::AutoColoring() {
  // Disabled before the routine starts, so a second press cannot start another one beside it.
  if (Button* button = AutoColoringBtn.Get()) button->SetInteractable(false);
  if (SVGManager* manager = Manager()) StartRoutine(manager->AuroColoring());
}

void ColoringScreen::OnBackButtonPress() {
  // Leaving twice would save a freestyle painting twice (its changes appended again).
  if (leaving) return;
  // Set before anything else happens, so that a press arriving during the fade is ignored as well.
  leaving = true;
  if (AdManager* ads = AdManager::StoredInstance()) ads->HideBannerAd();
  if (SVGManager* manager = Manager()) manager->OnBack();
  Animator* a = animator.Get();
  // When the fade state exists only the animation is started here; SwitchScene is called directly
  // just for layouts without it.
  if (a && a->HasState(FADE_IN)) a->Play(FADE_IN, 0, 0);
  else SwitchScene();
}

void ColoringScreen::OnBack() {
  AScreen::OnBack();
  UIScreenManager* manager = UIScreenManager::Instance();
  // With other screens on the stack the back press does not leave the colouring; it does so only
  // when a single screen is there.
  if (manager && manager->screenStacks.size() == 1) OnBackButtonPress();
}

void ColoringScreen::SwitchScene() {
  if (SceneManager::IsRegistered(SceneNames::MAIN)) {
    SceneSwitcher::Instance()->FadeOutToScene(SceneNames::MAIN);
    return;
  }
  // No library to return to yet: the visit is saved, so the run ends here.
  Log::Info("ColoringScreen: no scene \"Main\"; ending the run");
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void ColoringScreen::SliderProgress(int value) { StartRoutine(SliderRoutine(value)); }

// Adds 0.01 per frame, so filling from 0 to 1 takes about 100 frames.
Routine ColoringScreen::SliderRoutine(int value) {
  Ref<Slider> slider = progressLoading;
  while (slider && slider->Value() < static_cast<float>(value)) {
    co_await EndOfFrame{};
    // The slider may have been destroyed during the wait, so it is tested again before use.
    if (!slider) break;
    const float before = slider->Value();
    slider->SetValue(before + 0.01f);
    if (slider->Value() <= before) break;  // held at the end of its range
  }
}

void ColoringScreen::DisableAnimator() {
  if (Animator* a = animator.Get()) a->SetEnabled(false);
}

void ColoringScreen::LateUpdate() {
  UpdatePaletteProgress();
  // The snap-to-centre button shows only while the view is away from home, however it got back.
  Button* snap = snapCenterBtn.Get();
  // The lookup is made only while the button is showing; otherwise the camera stays null and the
  // test below is skipped.
  SVGManager* manager = snap && snap->GetGameObject().ActiveSelf() ? Manager() : nullptr;
  ColoringCamera* camera = manager ? manager->cam.Get() : nullptr;
  if (camera && !camera->isLerping && !camera->IsMovedState()) DisableSnapCenterButton();
}

// Called every frame, but it walks the regions only when the number of painted shapes has changed
// since the last count.
void ColoringScreen::UpdatePaletteProgress() {
  SVGManager* manager = Manager();
  if (!manager || buttons.empty()) return;
  const size_t painted = manager->playerArtdata.coloredShapes.size();
  if (painted == paintedSeen) return;
  paintedSeen = painted;
  std::vector<int> total(buttons.size(), 0), filled(buttons.size(), 0);
  for (const ShapeColorObject& region : manager->scObjects) {
    // Regions without a palette colour would index outside the two arrays, so they count towards
    // nothing.
    if (region.colorID < 0 || static_cast<size_t>(region.colorID) >= buttons.size()) continue;
    ++total[static_cast<size_t>(region.colorID)];
    if (region.done) ++filled[static_cast<size_t>(region.colorID)];
  }
  // With 4 regions of a colour and 3 of them done, its button gets 0.75. A colour with no regions
  // gets 0 instead of dividing by zero, and finished buttons are left as SetComplete made them.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (PaletteButton* b = buttons[i].Get())
      if (!b->done) b->SetProgress(total[i] ? static_cast<float>(filled[i]) / static_cast<float>(total[i]) : 0.0f);
}
