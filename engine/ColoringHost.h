#pragma once
// What the colouring logic needs from the game around it: the artwork and mode chosen in the
// library, the colouring screen, and the adverts and player data of the visit. The scene
// builder hands one host to SVGManager; the game's host answers from the gallery manager,
// the screen manager and the advert manager, and a scene run alone (tests, tools) gets a
// ColoringStandIn.
#include <functional>
#include <string>

#include "engine/ColoringScreenPort.h"
#include "engine/eState.h"

struct HDWallpaper;

class ColoringHost {
 public:
  virtual ~ColoringHost() = default;

  /// The artwork to colour; nullptr when none has been chosen.
  virtual HDWallpaper* CurrentArtwork() = 0;
  /// The library mode of the visit.
  virtual eState Mode() = 0;
  /// A tap has filled a region of the current artwork.
  virtual void CurrentArtworkChanged() = 0;

  /// The colouring screen while it is shown, else nullptr. The screen must be a
  /// platform::Component so that a cached pointer can be checked for destruction.
  virtual ColoringScreenPort* Screen() = 0;
  /// Layout units (of a 1920-high layout) above the bottom below which touches belong to
  /// the palette strip.
  virtual float PaletteTop() = 0;
  /// True while the palette strip is being dragged.
  virtual bool PaletteIsDragging() = 0;

  /// Paces the interstitial shown when a visit starts.
  virtual int InterstitialAdCounter() = 0;
  virtual void ShowInterstitial() = 0;
  /// The artwork is ready: the banner may come.
  virtual void RequestBanner() = 0;
  /// The visit ends: the player data is stored.
  virtual void SavePlayerData() = 0;

  /// The share button of the finished artwork: its text and id go to the scene's share
  /// picture.
  virtual void ShareImage(const std::string& svgText, const std::string& filename) = 0;

  /// Whether scene changes fade: the import then waits for the fade-in.
  virtual bool SceneFades() = 0;
  /// Runs `listener` on every fade-in of a scene, from now on.
  virtual void AddFadeInDone(std::function<void()> listener) = 0;
  /// The visit ends: every fade-in listener goes.
  virtual void ClearFadeInDone() = 0;
};
