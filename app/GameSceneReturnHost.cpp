/*
 * Forwards image reloads to the GalleryManager instance and interstitial requests to the AdManager
 * instance.
 */
#include "app/GameSceneReturnHost.h"

#include "coloring_ui/AdManager.h"
#include "library/GalleryManager.h"

namespace app {

void GameSceneReturnHost::ReloadCurrentImage() { GalleryManager::Instance()->ReloadCurrentImage(); }

void GameSceneReturnHost::ShowInterstitial() { AdManager::Instance()->ShowInterstitial(); }

}  // namespace app
