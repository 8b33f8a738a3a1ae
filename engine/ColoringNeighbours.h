#pragma once
// What the colouring logic asks of the subsystems around it: the gallery manager, the
// colouring screen, the freestyle colour buttons, the scene switcher, the advertising
// manager, the player data and the watermark share. Each of them installs its answers
// when it exists; an answer that nobody installed does nothing (or reads as its default),
// so the colouring scene runs on its own in tests and tools.
#include <functional>
#include <string>
#include <string_view>

#include "engine/eState.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

struct HDWallpaper;
namespace platform {
struct VectorScene;
}

/// The operations of the colouring screen that the colouring logic calls; each does
/// nothing unless overridden.
class ColoringScreenPort {
 public:
  virtual ~ColoringScreenPort() = default;
  virtual void PopulatePalette() {}
  /// Ignores ids outside the palette, -1 included.
  virtual void SetButtonComplete(int /*colorID*/) {}
  virtual void ActivateWon() {}
  virtual void DisableSnapCenterButton() {}
  virtual void ShowSnapCenterButton() {}
  virtual void RemoveOverlay() {}
  virtual void SetLoadingText(const std::string& /*text*/) {}
  virtual void ShowTapContext(const std::string& /*text*/) {}
};

/// A freestyle colour button, as the colouring logic sees it.
class FreeColorPort {
 public:
  virtual ~FreeColorPort() = default;
  virtual void Deactivate() = 0;
};

struct ColoringNeighbours {
  // Gallery manager.
  /// The artwork being coloured (CurrentSVG); nullptr when none. Owned by the gallery manager.
  static inline std::function<HDWallpaper*()> currentSVG;
  /// The library mode (currentState); Basic when not installed.
  static inline std::function<eState()> currentState;
  /// Sets CurrentSVGChanged of the gallery manager to true.
  static inline std::function<void()> setCurrentSVGChanged;
  /// The gallery manager's material for line art (svgMat); nullptr uses a plain one.
  static inline std::function<platform::MaterialPtr()> gallerySvgMat;

  // Screen manager and colouring screen.
  /// The active screen of that name, or nullptr. The screen must be a platform::Component
  /// so that a cached pointer can be checked for destruction.
  static inline std::function<ColoringScreenPort*(std::string_view name)> getActiveScreen;
  /// ColoringScreen.Ypos: layout units (of a 1920-high layout) above the bottom below which
  /// touches belong to the palette; 0 when not installed.
  static inline std::function<float()> paletteYpos;
  /// PaletteScroll.IsDragging; false when not installed.
  static inline std::function<bool()> paletteIsDragging;

  // Scene switcher.
  /// Whether the switcher has a fade animation; false when not installed (start at once).
  static inline std::function<bool()> switcherHasFade;
  /// Adds a listener to OnFadeInDone.
  static inline std::function<platform::EventToken(std::function<void()>)> addFadeInDone;
  /// Removes every listener of OnFadeInDone.
  static inline std::function<void()> clearFadeInDone;

  // Advertising manager and player data.
  static inline std::function<int()> interstitialAdCounter;
  static inline std::function<void()> showInterstitial;
  static inline std::function<void()> requestBanner;
  static inline std::function<void()> savePlayerData;

  // Watermark share: the parsed artwork and its id.
  static inline std::function<void(const platform::VectorScene&, const std::string&)> shareImage;

  /// The mode, Basic when no gallery manager answers.
  static eState Mode() { return currentState ? currentState() : eState::Basic; }
  /// Forgets every installed answer (tests).
  static void Reset() {
    currentSVG = nullptr;
    currentState = nullptr;
    setCurrentSVGChanged = nullptr;
    gallerySvgMat = nullptr;
    getActiveScreen = nullptr;
    paletteYpos = nullptr;
    paletteIsDragging = nullptr;
    switcherHasFade = nullptr;
    addFadeInDone = nullptr;
    clearFadeInDone = nullptr;
    interstitialAdCounter = nullptr;
    showInterstitial = nullptr;
    requestBanner = nullptr;
    savePlayerData = nullptr;
    shareImage = nullptr;
  }
};
