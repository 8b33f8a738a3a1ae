/*
 * Finds its animator in Awake unless one is already set, and on ShowStartScreen shows the screen
 * before it starts fading out the overlay.
 */
#include "ui/SplashLoader.h"

#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

using namespace platform;

void SplashLoader::Awake() {
  if (!animator) animator = GetGameObject().GetComponent<Animator>();
}

void SplashLoader::ShowStartScreen() {
  if (UIScreenManager* screens = UIScreenManager::Instance()) screens->Show(ScreenNames::START_SCREEN);
  if (Animator* a = animator.Get()) a->Play(OVERLAY_FADE_OUT, 0, 0);
}
