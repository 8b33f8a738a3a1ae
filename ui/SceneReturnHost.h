#pragma once
// What a return from the colouring scene to the library sets off in the folders above ui/:
// the gallery manager refreshes the artwork just edited, the advert manager offers an
// interstitial. The splash scene's builder hands the game's answers to GlobalSceneManager.

class SceneReturnHost {
 public:
  virtual ~SceneReturnHost() = default;
  /// Moves the current artwork into its list and renders its thumbnail again.
  virtual void ReloadCurrentImage() = 0;
  virtual void ShowInterstitial() = 0;
};
