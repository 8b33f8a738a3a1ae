/*
 * Builds the shared clips and the screen state machine that screens and panels animate with. Each
 * public function makes its object once, in a local static on the first call, and hands out a
 * pointer to const, since a change would reach every user.
 */
#include "ui/UIAnimations.h"

using namespace platform;

namespace {
constexpr float SCREEN_SMALL = 0.96f;
constexpr float PANEL_SMALL = 0.8f;

// Makes two tracks over the same time, each from a key at 0 to a key at the end: ScreenOutro takes
// scale from 1 to 0.96 and alpha from 1 to 0 in 0.25 s.
std::shared_ptr<const AnimationClip> Build(const char* name, float seconds, float scaleFrom, float scaleTo,
                                           float alphaFrom, float alphaTo, Ease scaleEase, Ease alphaEase) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::LocalScale).Key(0, scaleFrom).Key(seconds, scaleTo, scaleEase));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::Alpha).Key(0, alphaFrom).Key(seconds, alphaTo, alphaEase));
  clip->SetLength(seconds);
  return clip;
}
}  // namespace

std::shared_ptr<const AnimationClip> UIAnimations::ScreenIntro() {
  static const auto clip = Build("ScreenIntro", SCREEN_INTRO_SECONDS, SCREEN_SMALL, 1, 0, 1, Ease::OutCubic,
                                 Ease::OutQuad);
  return clip;
}

std::shared_ptr<const AnimationClip> UIAnimations::ScreenOutro() {
  static const auto clip = Build("ScreenOutro", SCREEN_OUTRO_SECONDS, 1, SCREEN_SMALL, 1, 0, Ease::InCubic,
                                 Ease::InQuad);
  return clip;
}

std::shared_ptr<const AnimationClip> UIAnimations::PanelAppear() {
  static const auto clip = Build("PanelAppear", PANEL_APPEAR_SECONDS, PANEL_SMALL, 1, 0, 1, Ease::OutBack,
                                 Ease::OutQuad);
  return clip;
}

std::shared_ptr<const AnimationClip> UIAnimations::PanelDisappear() {
  static const auto clip = Build("PanelDisappear", PANEL_DISAPPEAR_SECONDS, 1, PANEL_SMALL, 1, 0, Ease::InBack,
                                 Ease::InQuad);
  return clip;
}

std::shared_ptr<const AnimatorController> UIAnimations::ScreenController() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& layer = c->AddLayer();
    layer.AddState("Idle");
    layer.AddState("Intro", ScreenIntro());
    layer.AddState("Shown");
    layer.AddState("Outro", ScreenOutro());
    layer.AddState("IdleOutro");
    // Being reachable from any state lets an outro cut off a running intro, and an intro a running
    // outro.
    layer.AddAnyStateTransition("Intro", "Intro");
    layer.AddExitTransition("Intro", "Shown");
    layer.AddAnyStateTransition("Outro", "Outro");
    // UIScreenManager::DelayHideScene waits for this state before it switches the screen off, so
    // the name must match there.
    layer.AddExitTransition("Outro", "IdleOutro");
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}
