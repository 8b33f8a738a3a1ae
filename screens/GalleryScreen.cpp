/*
 * Filters the current category by the search text and feeds the matches to the grid two at a time.
 * CountCurrentCategory writes shownArtworks and mListItemTotalCount, which the list's row callback
 * then reads, so it has to run before the list is told its row count. Show and UpdateCategories
 * both keep that order, and a changed search text comes in through UpdateCategories.
 */
#include "screens/GalleryScreen.h"

#include "coloring_ui/AdManager.h"
#include "coloring_ui/PlayerData.h"
#include "library/ArtworkSearch.h"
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
  const std::string query = searchField ? searchField->GetText() : std::string();
  const std::vector<HDWallpaper*>& all = gallery->CategoryList(gallery->currentCategory);
  shownArtworks = artwork_search::Filter(all, query);
  mListItemTotalCount = static_cast<int>(shownArtworks.size());
  // A query of spaces alone does not count as a search, so it neither logs nor brings up the empty
  // message.
  const bool searching = query.find_first_not_of(' ') != std::string::npos;
  if (searching)
    Log::Info("gallery: \"" + query + "\" shows " + std::to_string(mListItemTotalCount) + " of " +
              std::to_string(all.size()));
  // Both conditions matter: a category that is empty without a query shows a bare grid, not the
  // message.
  if (GameObject* empty = emptyResult.Get()) empty->SetActive(searching && shownArtworks.empty());
  if (UIText* title = categoryTitle.Get()) title->SetText(gallery->ResolveCategory(gallery->currentCategory));
}

void GalleryScreen::Show() {
  AScreen::Show();
  if (AdManager* ads = AdManager::StoredInstance()) ads->HideBannerAd();
  PlayerData::Instance()->interstitialAdCounter += 1;
  PlayerData::SavePlayerData();
  CountCurrentCategory();
  if (GameObject* panel = ScreenGallery.Get()) panel->SetActive(true);
  // The callback holds a bare this, so the list must not ask for rows once the screen is gone.
  if (ListView* list = mListView.Get())
    list->InitListView(RowCount(mListItemTotalCount),
                       [this](ListView& view, int index) { return OnGetItemByIndex(view, index); });
  if (RatePrompt::OnGalleryShow(Settings::Shared(), RatePrompt::Clock::now()))
    if (GameObject* rate = rateScreen.Get()) rate->SetActive(true);
}

void GalleryScreen::OnBack() {
  if (TextField* field = searchField.Get(); field && field->Focused()) {
    field->Unfocus();  // back puts the keyboard away first
    return;
  }
  AScreen::OnBack();
  UIScreenManager* screens = UIScreenManager::Instance();
  // Read after the base step, so the stack is counted as that step leaves it.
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
    // The refresh is needed even when the row count stays the same: going from 8 artworks to 7
    // keeps 4 rows, but the cells change.
    list->RefreshAllShownItem();
  }
}

GameObject* GalleryScreen::OnGetItemByIndex(ListView& listView, int index) {
  if (index < 0) return nullptr;
  GameObject* row = listView.NewListViewItem(ROW_TEMPLATE);
  GalleryItem* item = row ? row->GetComponent<GalleryItem>() : nullptr;
  if (!item) return row;
  const std::vector<HDWallpaper*>& artworks = shownArtworks;
  for (int k = 0; k < mItemCountPerRow && k < static_cast<int>(item->mItemList.size()); ++k) {
    RecentThumbnail* cell = item->mItemList[k].Get();
    if (!cell) continue;
    const int p = index * mItemCountPerRow + k;
    // With 7 artworks RowCount gives 4 rows, and row 3 covers positions 6 and 7; 7 is past the
    // end, so the right cell is hidden.
    if (p >= mListItemTotalCount || p >= static_cast<int>(artworks.size())) {
      cell->GetGameObject().SetActive(false);
      continue;
    }
    if (HDWallpaper* artwork = artworks[p]) cell->SetupSVG(artwork, p);
    else cell->GetGameObject().SetActive(false);
  }
  return row;
}

void GalleryScreen::OnSearchPress() {
  // The field is inactive until the search opens, so it is switched on before it takes the focus.
  ShowSearch(true);
  if (TextField* field = searchField.Get()) field->Focus();
}

void GalleryScreen::OnSearchChanged() { UpdateCategories(); }

void GalleryScreen::OnSearchFocus(bool focused) {
  // Text left in the field keeps it open, so the reason for a shortened grid stays in view.
  if (!focused && searchField && searchField->GetText().empty()) ShowSearch(false);
}

void GalleryScreen::ShowSearch(bool open) {
  if (TextField* field = searchField.Get()) field->GetGameObject().SetActive(open);
  if (UIText* title = categoryTitle.Get()) title->GetGameObject().SetActive(!open);
  if (GameObject* button = searchButton.Get()) button->SetActive(!open);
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
