#pragma once
// The game's answers to the colouring logic: the gallery manager's artwork and mode, the
// colouring screen of the screen manager, and the advert manager and player data.
#include "engine/ColoringHost.h"
#include "platform/core/Core.h"

class GameColoringHost : public ColoringHost {
 public:
  HDWallpaper* CurrentArtwork() override;
  eState Mode() override;
  void CurrentArtworkChanged() override;
  ColoringScreenPort* Screen() override;
  /// Both read as 0 and false while no colouring screen is shown.
  float PaletteTop() override;
  bool PaletteIsDragging() override;
  /// Without an advert manager (adverts never started) no advert is shown.
  int InterstitialAdCounter() override;
  void ShowInterstitial() override;
  void RequestBanner() override;
  void SavePlayerData() override;
  /// Through the scene's WaterMark, in the gallery manager's mode; the colouring screen
  /// tells the player where the picture went.
  void ShareImage(const std::string& svgText, const std::string& filename) override;
  /// Through the scene switcher and its OnFadeInDone.
  bool SceneFades() override;
  void AddFadeInDone(std::function<void()> listener) override;
  void ClearFadeInDone() override;

 private:
  platform::Ref<platform::Component> listenedMark;
};
