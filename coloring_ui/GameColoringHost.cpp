/*
 * Answers the colouring logic's questions by looking up the game's managers at the moment of each
 * call, so it holds no copy of the artwork, mode or screen. Requests for adverts, saving, sharing
 * and scene fades are passed on the same way. The one thing it remembers is the watermark it
 * already listens to.
 */
#include "coloring_ui/GameColoringHost.h"

#include "coloring_ui/AdManager.h"
#include "coloring_ui/ColoringScreen.h"
#include "coloring_ui/PlayerData.h"
#include "library/GalleryManager.h"
#include "library/WaterMark.h"
#include "ui/SceneSwitcher.h"
#include "ui/UIScreenManager.h"

HDWallpaper* GameColoringHost::CurrentArtwork() { return GalleryManager::Instance()->CurrentSVG; }

eState GameColoringHost::Mode() { return GalleryManager::Instance()->currentState; }

void GameColoringHost::CurrentArtworkChanged() { GalleryManager::Instance()->CurrentSVGChanged = true; }

namespace {

// Null when there is no screen manager or the lookup gives no ColoringScreen; the callers below
// turn that into 0, false or a null port.
ColoringScreen* ShownColoringScreen() {
  UIScreenManager* screens = UIScreenManager::Instance();
  return screens ? dynamic_cast<ColoringScreen*>(screens->GetActiveScreen("ColoringScreen")) : nullptr;
}

}  // namespace

ColoringScreenPort* GameColoringHost::Screen() { return ShownColoringScreen(); }

float GameColoringHost::PaletteTop() {
  const ColoringScreen* screen = ShownColoringScreen();
  return screen ? screen->Ypos : 0.0f;
}

bool GameColoringHost::PaletteIsDragging() {
  const ColoringScreen* screen = ShownColoringScreen();
  return screen && screen->PaletteIsDragging();
}

int GameColoringHost::InterstitialAdCounter() { return PlayerData::Instance()->interstitialAdCounter; }

void GameColoringHost::ShowInterstitial() {
  if (AdManager* ads = AdManager::StoredInstance()) ads->ShowInterstitial();
}

void GameColoringHost::RequestBanner() {
  if (AdManager* ads = AdManager::StoredInstance()) ads->RequestBanner();
}

void GameColoringHost::SavePlayerData() { PlayerData::SavePlayerData(); }

void GameColoringHost::ShareImage(const std::string& svgText, const std::string& filename) {
  WaterMark* mark = WaterMark::Find();
  if (!mark) {
    platform::Log::Warning("Share: the colouring scene has no watermark; nothing shared");
    return;
  }
  // One listener per watermark: adding it on every share would show the notice several times after
  // the second one.
  if (listenedMark.Get() != mark) {
    // The watermark goes with its scene, and its listeners with it.
    mark->OnShared.Add([this](const std::string& where) {
      // Looked up when the result arrives, since the screen may have closed since the share began.
      // An empty `where` means the save failed.
      if (ColoringScreenPort* screen = Screen())
        screen->ShowNotice(where.empty() ? "The picture could not be saved" : "Shared: " + where);
    });
    listenedMark = mark;
  }
  mark->ShareImage(svgText, filename, Mode());
}

bool GameColoringHost::SceneFades() {
  SceneSwitcher* switcher = SceneSwitcher::StoredInstance();
  return switcher && switcher->HasFade();
}

void GameColoringHost::AddFadeInDone(std::function<void()> listener) {
  SceneSwitcher::OnFadeInDone.Add(std::move(listener));
}

// The event is static, so this also drops listeners that were added to it elsewhere.
void GameColoringHost::ClearFadeInDone() { SceneSwitcher::OnFadeInDone.Clear(); }
