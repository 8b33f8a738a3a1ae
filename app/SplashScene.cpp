#include "app/SplashScene.h"

#include <memory>

#include "app/GalleryCategories.h"
#include "app/GameSceneReturnHost.h"
#include "coloring_ui/AdManager.h"
#include "coloring_ui/PlayerData.h"
#include "engine/SVGManager.h"
#include "library/GalleryManager.h"
#include "platform/anim/Anim.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/widgets/Widgets.h"
#include "screens/ImportPanel.h"
#include "ui/GlobalSceneManager.h"
#include "ui/MusicManager.h"
#include "ui/SceneNames.h"
#include "ui/SceneSwitcher.h"
#include "ui/SplashLoader.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace app {

namespace {

constexpr Vec2 CENTER{0.5f, 0.5f};
/// Seconds of the switcher's cover fading in and out.
constexpr float FADE_SECONDS = 0.3f;
/// The splash's own animation would show the start screen after this long; the gallery
/// manager's fade to "Main" comes first.
constexpr float SPLASH_HOLD_SECONDS = 2.5f;
constexpr float OVERLAY_FADE_SECONDS = 0.4f;
/// Once the logo has come to rest, what the first opening of an artwork would pay for under
/// its loading cover is done: a long frame here goes unseen, one under the cover would not.
constexpr float READY_AHEAD_SECONDS = 1.0f;
constexpr const char* CLICK_CLIP = "Sounds/click.wav";
constexpr const char* MUSIC_CLIP = "Sounds/music.wav";

/// "Idle" (default), "FadeOut" (the cover comes up, then the switcher loads the scene),
/// "FadeIn" (the cover goes away).
std::shared_ptr<const AnimatorController> SwitcherController() {
  auto fadeOut = std::make_shared<AnimationClip>(SceneSwitcher::FADE_OUT);
  fadeOut->AddTrack(AnimationTrack("Cover", AnimatedProperty::Active).Key(0, 1.0f));
  fadeOut->AddTrack(
      AnimationTrack("Cover", AnimatedProperty::Alpha).Key(0, 0.0f).Key(FADE_SECONDS, 1.0f, Ease::OutQuad));
  fadeOut->AddEvent(FADE_SECONDS, "OnFadeOutComplete", [](GameObject& root) {
    if (auto* switcher = root.GetComponent<SceneSwitcher>()) switcher->OnFadeOutComplete();
  });
  auto fadeIn = std::make_shared<AnimationClip>(SceneSwitcher::FADE_IN);
  fadeIn->AddTrack(AnimationTrack("Cover", AnimatedProperty::Active).Key(0, 1.0f).Key(FADE_SECONDS, 0.0f));
  fadeIn->AddTrack(AnimationTrack("Cover", AnimatedProperty::Alpha).Key(0, 1.0f).Key(FADE_SECONDS, 0.0f, Ease::InQuad));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer()
      .AddState("Idle")
      .AddState(SceneSwitcher::FADE_OUT, fadeOut)
      .AddState(SceneSwitcher::FADE_IN, fadeIn);
  return controller;
}

/// "Splash" (default: holds, then shows the start screen), "SplashOverlayFadeOut".
std::shared_ptr<const AnimatorController> SplashController() {
  auto hold = std::make_shared<AnimationClip>("Splash");
  hold->AddTrack(AnimationTrack("Logo", AnimatedProperty::LocalScale).Key(0, 0.9f).Key(0.5f, 1.0f, Ease::OutBack));
  hold->AddEvent(READY_AHEAD_SECONDS, "ReadyOpeningAhead", [](GameObject&) {
    if (const Camera* camera = Camera::Main()) SVGManager::ReadyOpeningAhead(camera->PixelWidth());
  });
  hold->AddEvent(SPLASH_HOLD_SECONDS, "ShowStartScreen", [](GameObject& root) {
    if (auto* loader = root.GetComponent<SplashLoader>()) loader->ShowStartScreen();
  });
  auto fadeOut = std::make_shared<AnimationClip>(SplashLoader::OVERLAY_FADE_OUT);
  fadeOut->AddTrack(
      AnimationTrack("", AnimatedProperty::Alpha).Key(0, 1.0f).Key(OVERLAY_FADE_SECONDS, 0.0f, Ease::InQuad));
  fadeOut->AddTrack(AnimationTrack("", AnimatedProperty::Active).Key(0, 1.0f).Key(OVERLAY_FADE_SECONDS, 0.0f));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Splash", hold).AddState(SplashLoader::OVERLAY_FADE_OUT, fadeOut);
  return controller;
}

/// The switcher on a canvas above everything, its cover hidden until a fade.
void CreateSwitcher() {
  Canvas* canvas = WidgetBuilder::CreateCanvas("SceneSwitcher", 1000);
  GameObject* object = &canvas->GetGameObject();
  object->SetActive(false);
  UIImage* cover = WidgetBuilder::CreateImage(object, "Cover", CENTER, {0, 0}, Style::BACKGROUND);
  cover->GetRectTransform().Stretch();
  cover->GetGameObject().AddComponent<CanvasGroup>();
  cover->GetGameObject().SetActive(false);
  object->AddComponent<Animator>(SwitcherController());
  object->AddComponent<SceneSwitcher>();
  object->SetActive(true);
}

void CreateSplashOverlay() {
  Canvas* canvas = WidgetBuilder::CreateCanvas("SplashOverlay", 100);
  GameObject* object = &canvas->GetGameObject();
  object->SetActive(false);
  object->AddComponent<CanvasGroup>();
  UIImage* background = WidgetBuilder::CreateImage(object, "Background", CENTER, {0, 0}, Style::PRIMARY);
  background->GetRectTransform().Stretch();
  RectTransform* logo = WidgetBuilder::CreateRect(object, "Logo", CENTER, {900, 600}, {0, 80});
  GameObject* l = &logo->GetGameObject();
  // Three overlapping paint drops in the palette's colours above the name.
  const Color drops[] = {Style::ACCENT, Style::SURFACE, Style::PRIMARY_LIGHT};
  for (int i = 0; i < 3; ++i) {
    UIImage* drop = WidgetBuilder::CreateImage(l, "Drop" + std::to_string(i), CENTER, {150, 150}, drops[i],
                                               Style::RADIUS_PILL, {static_cast<float>(i - 1) * 110, 150});
    drop->shadow = Style::ShadowSoft();
  }
  UIText* title = WidgetBuilder::CreateText(l, "Title", "Huefill", Style::FONT_DISPLAY * 1.6f, Style::TEXT_ON_COLOR,
                                            CENTER, {900, 200}, {0, -60});
  title->wrap = false;
  WidgetBuilder::CreateText(l, "Subtitle", "Colour by number", Style::FONT_TITLE, Style::PRIMARY_LIGHT, CENTER,
                            {900, 120}, {0, -200});
  object->AddComponent<Animator>(SplashController());
  object->AddComponent<SplashLoader>();
  object->SetActive(true);
}

/// The music manager with the game's click and its looping background music.
void CreateMusicManager() {
  GameObject* object = GameObject::Create("MusicManager");
  object->SetActive(false);
  auto* manager = object->AddComponent<MusicManager>();
  GameObject* music = GameObject::Create("Music", object);
  auto* musicSource = music->AddComponent<AudioSource>();
  musicSource->clip = AudioClip::FromResource(MUSIC_CLIP);
  musicSource->loop = true;
  musicSource->playOnAwake = true;
  musicSource->SetVolume(0);
  GameObject* effects = GameObject::Create("Effects", object);
  auto* effectsSource = effects->AddComponent<AudioSource>();
  effectsSource->SetVolume(0);
  manager->AudioClips = {AudioClip::FromResource(CLICK_CLIP)};
  manager->Music = musicSource;
  manager->Effects = effectsSource;
  object->SetActive(true);
}

void BuildSplashScene(const std::shared_ptr<const StartArtwork>& start) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->isMain = true;
  camera->backgroundColor = Style::PRIMARY;

  // The switcher and the scene manager before the gallery manager, which fades at its creation.
  CreateSwitcher();
  auto* scenes = GameObject::Create("GlobalSceneManager")->AddComponent<GlobalSceneManager>();
  if (!scenes->IsDuplicate()) scenes->host = std::make_shared<GameSceneReturnHost>();
  AdManager::Instance();
  PlayerData::LoadPlayerData();
  if (!MusicManager::StoredInstance()) CreateMusicManager();

  GameObject* uiCanvas = &WidgetBuilder::CreateCanvas("UICanvas")->GetGameObject();
  auto* screens = GameObject::Create("UIScreenManager")->AddComponent<UIScreenManager>();
  screens->uiRoot = uiCanvas;
  CreateSplashOverlay();
  ImportPanel::Create();

  GameObject* galleryObject = GameObject::Create("GalleryManager");
  galleryObject->SetActive(false);
  auto* gallery = galleryObject->AddComponent<GalleryManager>();
  gallery->Categories = GalleryCategories();
  galleryObject->SetActive(true);
  if (start && !gallery->IsDuplicate()) OpenStartArtwork(*GalleryManager::Instance(), *start);
}

}  // namespace

void RegisterSplashScene(std::optional<StartArtwork> start) {
  auto shared = start ? std::make_shared<const StartArtwork>(std::move(*start)) : nullptr;
  SceneManager::Register(SceneNames::SPLASH, [shared](Scene&) { BuildSplashScene(shared); });
}

}  // namespace app
