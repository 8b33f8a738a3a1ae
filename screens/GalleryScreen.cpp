#include "screens/GalleryScreen.h"

#include "coloring_ui/AdManager.h"
#include "coloring_ui/PlayerData.h"
#include "library/GalleryManager.h"
#include "platform/io/Settings.h"
#include "screens/GalleryItem.h"
#include "screens/RatePrompt.h"
#include "ui/PopupManager.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

using namespace platform;

void GalleryScreen::CountCurrentCategory() {
  GalleryManager* gallery = GalleryManager::Instance();
  mListItemTotalCount = static_cast<int>(gallery->CategoryList(gallery->currentCategory).size());
  if (UIText* title = categoryTitle.Get()) title->SetText(gallery->ResolveCategory(gallery->currentCategory));
}

void GalleryScreen::Show() {
  AScreen::Show();
  if (AdManager* ads = AdManager::StoredInstance()) ads->HideBannerAd();
  PlayerData::Instance()->interstitialAdCounter += 1;
  PlayerData::SavePlayerData();
  CountCurrentCategory();
  if (GameObject* panel = ScreenGallery.Get()) panel->SetActive(true);
  if (ListView* list = mListView.Get())
    list->InitListView(RowCount(mListItemTotalCount),
                       [this](ListView& view, int index) { return OnGetItemByIndex(view, index); });
  if (RatePrompt::OnGalleryShow(Settings::Shared(), RatePrompt::Clock::now()))
    if (GameObject* rate = rateScreen.Get()) rate->SetActive(true);
}

void GalleryScreen::OnBack() {
  AScreen::OnBack();
  UIScreenManager* screens = UIScreenManager::Instance();
  if (screens && screens->screenStacks.size() == 1)
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void GalleryScreen::OnMenuPress() {
  if (UIScreenManager* screens = UIScreenManager::Instance()) screens->Show(ScreenNames::DRAWER_SCREEN);
}

void GalleryScreen::UpdateCategories() {
  CountCurrentCategory();
  if (ListView* list = mListView.Get()) {
    list->SetListItemCount(RowCount(mListItemTotalCount));
    list->RefreshAllShownItem();
  }
}

GameObject* GalleryScreen::OnGetItemByIndex(ListView& listView, int index) {
  if (index < 0) return nullptr;
  GameObject* row = listView.NewListViewItem(ROW_TEMPLATE);
  GalleryItem* item = row ? row->GetComponent<GalleryItem>() : nullptr;
  if (!item) return row;
  GalleryManager* gallery = GalleryManager::Instance();
  const std::vector<HDWallpaper*>& artworks = gallery->CategoryList(gallery->currentCategory);
  for (int k = 0; k < mItemCountPerRow && k < static_cast<int>(item->mItemList.size()); ++k) {
    RecentThumbnail* cell = item->mItemList[k].Get();
    if (!cell) continue;
    const int p = index * mItemCountPerRow + k;
    if (p >= mListItemTotalCount || p >= static_cast<int>(artworks.size())) {
      cell->GetGameObject().SetActive(false);
      continue;
    }
    if (HDWallpaper* artwork = artworks[p])
      cell->SetupSVG(artwork, p);
    else
      cell->GetGameObject().SetActive(false);
  }
  return row;
}

void GalleryScreen::OnResetAllPress() {
  Popup popup;
  popup.signType = SignType::Caution;
  popup.title = "Alert!";
  popup.message = "Do you want to reset all the colored artwork? This cannot be undone.";
  popup.AddAction({"Yes", ColorCode::CC_RED, ActionType::Yes, [] { GalleryManager::Instance()->ResetAll(); }});
  popup.AddAction({"Cancel", ColorCode::CC_GREEN, ActionType::No, nullptr});
  PopupManager::Create()->Show(std::move(popup), true);
}
