#pragma once
// The base of every full-screen panel that the screen manager shows and hides.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"

class UIScreenManager;

/// A component on the root object of a screen. The flags and clips come from the screen's
/// template; the manager names the object after the screen and owns the instance.
/// Subclasses override Show and OnBack only, calling the base operation first.
class AScreen : public platform::Component {
 public:
  /// Name under which the enter clip is registered on the screen's clip player.
  static constexpr const char* CLIP_ENTER_NAME = "ClipEnter";
  /// Name under which the exit clip is registered on the screen's clip player.
  static constexpr const char* CLIP_EXIT_NAME = "ClipExit";

  AScreen() = default;
  AScreen(const AScreen&) = default;
  ~AScreen() override = default;

  /// Opens over the visible screens instead of hiding them first.
  bool isModal = false;
  /// Empties the back stack and unloads other screens when shown; kept loaded when hidden.
  bool isRootScreen = false;
  /// Sends a switch screen on top back first; its own back moves it to the stack top first.
  bool isSwitch = false;
  /// Played when the screen is shown (optional).
  std::shared_ptr<const platform::AnimationClip> enterClip;
  /// Played when the screen goes back (optional).
  std::shared_ptr<const platform::AnimationClip> exitClip;
  /// The screen's clip player; made on the screen object when a clip first needs it.
  platform::Ref<platform::ClipPlayer> assignedAnimation;
  /// Set when the exit routine starts and never cleared: one exit per instance.
  bool isExiting = false;

  /// The name of the screen's object, i.e. the name it was shown under.
  const std::string& ScreenName() const { return GetGameObject().Name(); }
  bool IsModal() const { return isModal; }
  bool IsRootScreen() const { return isRootScreen; }
  bool IsSwitch() const { return isSwitch; }

  /// Makes the screen visible and stacked through the manager, then plays the enter clip.
  virtual void Show();
  /// Hides the screen through the manager.
  virtual void Hide();
  /// Hides the screen through the manager; `hideCallback` runs once it is hidden.
  virtual void Hide(std::function<void()> hideCallback);
  /// Default back step: the exit clip if there is one, else back to the screen below.
  virtual void OnBack();

 protected:
  /// Leaves the manager's lists; skipped when the scene's manager is already gone.
  void OnDestroy() override;

 private:
  platform::ClipPlayer* EnsureClipPlayer();
  platform::Routine PlayExitAnim();
};
