#pragma once
// The splash scene's loader: its animation shows the start screen and fades the overlay out.
#include "platform/anim/Anim.h"
#include "platform/core/Core.h"

/// On the splash overlay's object. Its state machine (the component's own object) has the
/// state "SplashOverlayFadeOut"; one of its animations calls ShowStartScreen.
class SplashLoader : public platform::Component {
 public:
  static constexpr const char* OVERLAY_FADE_OUT = "SplashOverlayFadeOut";

  SplashLoader() = default;
  SplashLoader(const SplashLoader&) = default;

  platform::Ref<platform::Animator> animator;

  /// Shows "StartScreen" on the scene's screen manager, then plays "SplashOverlayFadeOut".
  void ShowStartScreen();

 protected:
  void Awake() override;
};
