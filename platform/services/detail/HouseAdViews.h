#pragma once
// The widgets of the local network's house adverts.
#include <functional>

namespace platform {

class GameObject;

/// Each function makes a persistent root canvas (it survives scene loads) and returns its
/// object; the caller destroys it. Buttons are named "AdClose" and "AdAction".
class HouseAdViews {
 public:
  /// A full-width strip `heightPixels` high at the bottom edge; a press calls `onPress`.
  static GameObject* Banner(float heightPixels, int sortingOrder, std::function<void()> onPress);
  /// A full-screen card over a scrim with a close button.
  static GameObject* Interstitial(int sortingOrder, std::function<void()> onClose, std::function<void()> onAction);
  /// A countdown card: after `seconds` of unscaled time it calls `onFinished` once and
  /// says the reward is earned. The close button ends it at any time.
  static GameObject* Video(float seconds, int sortingOrder, std::function<void()> onFinished,
                           std::function<void()> onClose);
};

}  // namespace platform
