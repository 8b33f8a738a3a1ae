/*
 * Each time the panel is enabled it settles into one of three states: adverts off offers the free
 * hint, a ready video shows its control, and otherwise a new video is requested while a repeating
 * check waits for it. That check cancels itself once a video is ready, and disabling the panel
 * cancels it too.
 */
#include "coloring_ui/ShopUI.h"

#include "coloring_ui/AdManager.h"
#include "coloring_ui/PlayerData.h"
#include "ui/PopUpPanel.h"

using namespace platform;

void ShopUI::OnEnable() {
  if (UIText* text = textHints.Get()) text->SetText(std::to_string(PlayerData::Instance()->Hint));
  const bool adsOn = AdManager::AdsEnabled();
  if (GameObject* free = freeHint.Get()) free->SetActive(!adsOn);
  if (!adsOn) {
    SetVideoShown(false);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (ads->IsRewardedready()) {
    CancelInvoke(checking);
    checking = 0;
    SetVideoShown(true);
    return;
  }
  SetVideoShown(false);
  // Cancel before starting again: a second repeat would overwrite the handle of the first, which
  // could then no longer be stopped from here.
  CancelInvoke(checking);
  checking = InvokeRepeating([this] { CheckRewarded(); }, CHECK_SECONDS, CHECK_SECONDS);
  ads->NewRewardVideo();
}

void ShopUI::OnDisable() {
  // A closed panel checks nothing; the next opening starts the check again.
  CancelInvoke(checking);
  checking = 0;
}

void ShopUI::CheckRewarded() {
  AdManager* ads = AdManager::StoredInstance();
  if (ads && ads->IsRewardedready()) {
    CancelInvoke(checking);
    checking = 0;
    SetVideoShown(true);
    return;
  }
  SetVideoShown(false);
}

void ShopUI::ShowRewardedVideo() {
  AdManager::Instance()->ShowRewardBasedVideo();
  ClosePanel();
}

void ShopUI::TakeFreeHint() {
  PlayerData::AddHints(1);
  ClosePanel();
}

void ShopUI::Deactivate() { GetGameObject().SetActive(false); }

void ShopUI::SetVideoShown(bool shown) {
  if (GameObject* control = rewardedVideo.Get()) control->SetActive(shown);
}

void ShopUI::ClosePanel() {
  if (PopUp* popup = GetComponent<PopUp>()) popup->Deactivate();
  else Deactivate();
}
