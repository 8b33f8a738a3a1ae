#pragma once
// Gives the button on its object the click sound.
#include "platform/core/Core.h"

/// Every press of the Button on the same object plays MusicManager's click.
class SoundButton : public platform::Component {
 public:
  SoundButton() = default;
  /// A copy listens to its own object's button once it starts.
  SoundButton(const SoundButton& other) : Component(other) {}

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::EventToken token{};
  bool listening = false;
};
