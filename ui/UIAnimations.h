#pragma once
// The standard animations of the game's panels, so that every screen moves alike.
#include <memory>

#include "platform/anim/Anim.h"

/// Shared, immutable clips and state machines for screens and panels. Each call returns the
/// same instance for the whole run; tracks address the animated object itself (path ""),
/// through its scale and its AlphaTarget (or the alpha of its ColorTarget).
class UIAnimations {
 public:
  /// Seconds of the screen intro and outro.
  static constexpr float SCREEN_INTRO_SECONDS = 0.3f;
  static constexpr float SCREEN_OUTRO_SECONDS = 0.25f;
  /// Seconds of the panel appear and disappear clips (the disappear clip ends before
  /// PopUp::Deactivate switches the panel off).
  static constexpr float PANEL_APPEAR_SECONDS = 0.3f;
  static constexpr float PANEL_DISAPPEAR_SECONDS = 0.25f;

  /// A screen fading in while it grows from 96 % to full size.
  static std::shared_ptr<const platform::AnimationClip> ScreenIntro();
  /// A screen fading out while it shrinks to 96 %.
  static std::shared_ptr<const platform::AnimationClip> ScreenOutro();
  /// A panel popping in from 80 % with a slight overshoot.
  static std::shared_ptr<const platform::AnimationClip> PanelAppear();
  /// A panel falling back to 80 % and fading out.
  static std::shared_ptr<const platform::AnimationClip> PanelDisappear();
  /// The screen state machine the screen manager drives: "Idle" (default) -"Intro"
  /// trigger-> "Intro" -> "Shown" -"Outro" trigger-> "Outro" -> "IdleOutro".
  static std::shared_ptr<const platform::AnimatorController> ScreenController();
};
