#pragma once
// Covers every scene change with a fade and tells listeners when the new scene fades in.
#include <string>

#include "core/SingletonPersistent.h"
#include "platform/anim/Anim.h"
#include "platform/core/Core.h"

using FadeInDoneEventHandler = platform::Event<>;

/// Persistent; placed in the first scene. Its state machine (taken from its own object when
/// it is created) has the states "FadeOut" (cover the screen; its animation calls
/// OnFadeOutComplete at its end) and "FadeIn" (uncover it). Without one, scenes change at once.
class SceneSwitcher : public SingletonPersistent<SceneSwitcher> {
 public:
  static constexpr const char* FADE_OUT = "FadeOut";
  static constexpr const char* FADE_IN = "FadeIn";

  SceneSwitcher() = default;
  SceneSwitcher(const SceneSwitcher&) = default;

  /// The fade animation, or empty.
  platform::Ref<platform::Animator> animator;
  /// The scene to load when the fade-out ends.
  std::string sceneToLoad;
  /// Raised on every FadeIn, inside that call. The colouring logic listens while its scene
  /// lives and clears every listener when it leaves.
  static inline FadeInDoneEventHandler OnFadeInDone;

  /// Stores the scene, then plays "FadeOut" from its start; without a state machine the
  /// scene is loaded at once. A later call before the fade ends wins.
  void FadeOutToScene(const std::string& sceneToLoad);
  /// The end of the "FadeOut" animation: loads sceneToLoad.
  void OnFadeOutComplete();
  /// Plays "FadeIn" from its start and raises OnFadeInDone at once, in the same call.
  void FadeIn();
  /// Whether a fade state machine is present (the colouring import then waits for FadeIn).
  bool HasFade() const { return animator.Get() != nullptr; }

 protected:
  void Awake() override;
};
