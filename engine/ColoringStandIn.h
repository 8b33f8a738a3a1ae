#pragma once
// The host of a colouring scene run on its own (tests, tools, benchmarks): it colours the
// artwork it is given, in the mode it is given, on the screen stand-in it is given, and has
// no palette strip, adverts or player data.
#include <string>
#include <vector>

#include "engine/ColoringHost.h"

class ColoringStandIn : public ColoringHost {
 public:
  HDWallpaper* artwork = nullptr;
  eState mode = eState::Basic;
  ColoringScreenPort* screen = nullptr;

  HDWallpaper* CurrentArtwork() override { return artwork; }
  eState Mode() override { return mode; }
  void CurrentArtworkChanged() override {}
  ColoringScreenPort* Screen() override { return screen; }
  float PaletteTop() override { return 0; }
  bool PaletteIsDragging() override { return false; }
  int InterstitialAdCounter() override { return 1; }
  void ShowInterstitial() override {}
  void RequestBanner() override {}
  void SavePlayerData() override {}
  /// The ids asked to be shared, oldest first.
  std::vector<std::string> shared;
  void ShareImage(const std::string&, const std::string& filename) override { shared.push_back(filename); }
  /// No fade: the import starts when the scene is built.
  bool SceneFades() override { return false; }
  void AddFadeInDone(std::function<void()>) override {}
  void ClearFadeInDone() override {}
};
