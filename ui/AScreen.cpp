/*
 * Plays a screen's enter and exit clips around the calls that show and hide it through the screen
 * manager. Showing goes to the manager first and then starts the clip. Going back either runs the
 * exit routine, which hides the screen after its clip has ended, or steps back through the manager
 * at once.
 */
#include "ui/AScreen.h"

#include "ui/UIScreenManager.h"

using namespace platform;

ClipPlayer* AScreen::EnsureClipPlayer() {
  if (!assignedAnimation) {
    ClipPlayer* existing = GetComponent<ClipPlayer>();
    assignedAnimation = existing ? existing : GetGameObject().AddComponent<ClipPlayer>();
  }
  return assignedAnimation.Get();
}

void AScreen::Show() {
  UIScreenManager* manager = UIScreenManager::Instance();
  if (manager) manager->ShowHidden(ScreenName());
  if (!enterClip) return;
  ClipPlayer* player = EnsureClipPlayer();
  // Registered on the first show only; later shows find the clip by its name.
  if (!player->HasClip(CLIP_ENTER_NAME)) player->AddClip(enterClip, CLIP_ENTER_NAME);
  player->Play(CLIP_ENTER_NAME);
}

void AScreen::Hide() {
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->Hide(ScreenName());
}

void AScreen::Hide(std::function<void()> hideCallback) {
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->Hide(ScreenName(), std::move(hideCallback));
}

void AScreen::OnBack() {
  if (isExiting) return;
  if (exitClip) {
    // The flag goes up before the routine runs its first step, which already shows the
    // screen below and so may call back into this screen.
    isExiting = true;
    StartRoutine(PlayExitAnim());
    return;
  }
  UIScreenManager* manager = UIScreenManager::Instance();
  if (!manager) return;
  if (isSwitch) manager->ForceBackHidden(ScreenName());
  else manager->BackHidden();
}

Routine AScreen::PlayExitAnim() {
  ClipPlayer* player = EnsureClipPlayer();
  if (!player->HasClip(CLIP_EXIT_NAME)) player->AddClip(exitClip, CLIP_EXIT_NAME);
  player->Play(CLIP_EXIT_NAME);
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->ExecuteHideCallback();
  // Frames pass while waiting, and the player may be destroyed meanwhile. The Ref then tests false
  // and ends the loop, where a raw pointer would dangle.
  Ref<ClipPlayer> watched = player;
  while (watched && watched->IsPlaying()) co_await NextFrame{};
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->Hide(ScreenName());
}

void AScreen::OnDestroy() {
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->Remove(this);
}
