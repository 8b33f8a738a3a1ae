#pragma once
// The hint panel: the hint count and, once a rewarded video is ready, the control that plays it.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the hint panel object (which carries a PopUp). Enabling the panel runs the
/// availability check; while no video is ready it is repeated every CHECK_SECONDS.
class ShopUI : public platform::Component {
 public:
  ShopUI() = default;
  ShopUI(const ShopUI&) = default;

  static constexpr float CHECK_SECONDS = 2;

  /// Shows the hint count; not refreshed while the panel stays open.
  platform::Ref<platform::UIText> textHints;
  /// The control that plays a rewarded video (may be absent).
  platform::Ref<platform::GameObject> rewardedVideo;
  /// With adverts turned off: the control that grants a hint without a video (may be absent).
  platform::Ref<platform::GameObject> freeHint;

  /// The repeated step of the availability check.
  void CheckRewarded();
  /// Bound to the video control: plays the video and closes the panel.
  void ShowRewardedVideo();
  /// Bound to the free-hint control (adverts off): one hint, then the panel closes.
  void TakeFreeHint();
  /// Hides the panel at once.
  void Deactivate();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetVideoShown(bool shown);
  void ClosePanel();
  platform::DelayedCallHandle checking = 0;
};
