#pragma once
// A panel of a screen that appears and disappears with two named clips.
#include "platform/anim/Anim.h"
#include "platform/core/Core.h"

/// Put on a panel object that carries a clip player with the clips "PopUpApear" and
/// "PopUpDisapear". Enabling the panel plays the appear clip.
class PopUp : public platform::Component {
 public:
  static constexpr const char* APPEAR_CLIP = "PopUpApear";
  static constexpr const char* DISAPPEAR_CLIP = "PopUpDisapear";
  /// Seconds between the disappear clip's start and the panel's deactivation.
  static constexpr float DEACTIVATE_DELAY = 0.5f;

  PopUp() = default;
  PopUp(const PopUp&) = default;

  /// The panel's clip player, taken from the panel object when the component is created.
  platform::Ref<platform::ClipPlayer> myAnimation;

  /// Plays the disappear clip and deactivates the panel DEACTIVATE_DELAY seconds later.
  void Deactivate();
  /// Deactivates the panel at once.
  void Off();

 protected:
  void Awake() override;
  void OnEnable() override;
};
