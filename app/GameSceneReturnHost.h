#pragma once
// The game's answers to a return from colouring: the gallery manager and the advert manager.
#include "ui/SceneReturnHost.h"

namespace app {

class GameSceneReturnHost : public SceneReturnHost {
 public:
  void ReloadCurrentImage() override;
  void ShowInterstitial() override;
};

}  // namespace app
