/*
 * Drives the library's mode panel: it keeps a row list in step with the gallery manager's current
 * category and switches the manager between the two modes. Mode and category live in the manager;
 * this component keeps only a count of artworks. UdateUI takes that count and refreshes the list,
 * which asks OnGetItemByIndex for its rows, while MarkMode paints the mode cards from the
 * manager's state.
 */
#include "screens/RecentScreen.h"

#include "library/GalleryManager.h"
#include "screens/CategoryCell.h"
#include "screens/GalleryScreen.h"
#include "screens/ThumbnailRows.h"

using namespace platform;

void RecentScreen::Awake() {
  Component::Awake();
  Ref<RecentScreen> self(this);
  if (Engine* engine = Engine::Current())
    engine->Calls().Schedule(
        INIT_DELAY,
        [self] {
          // The component may be gone when the delay ends, so it is looked up again through the
          // Ref.
          RecentScreen* recent = self.Get();
          if (!recent) return;
          // The list starts with no rows; UdateUI sets the real number just below, once the row
          // callback is in place.
          if (ListView* list = recent->mListView.Get())
            list->InitListView(0,
                               [recent](ListView& view, int index) { return recent->OnGetItemByIndex(view, index); });
          recent->UdateUI();
        },
        this);
}

void RecentScreen::OnEnable() {
  Component::OnEnable();
  MarkMode();
}

void RecentScreen::UdateUI() {
  GalleryManager* gallery = GalleryManager::Instance();
  mListItemTotalCount = static_cast<int>(gallery->CategoryList(gallery->currentCategory).size());
  if (ListView* list = mListView.Get()) {
    // The list counts rows, not artworks, so the total is converted first.
    list->SetListItemCount(GalleryScreen::RowCount(mListItemTotalCount));
    list->RefreshAllShownItem();
  }
}

void RecentScreen::SetStateBasic() {
  GetGameObject().SetActive(true);
  GalleryManager* gallery = GalleryManager::Instance();
  if (gallery->currentState != eState::Basic) {
    gallery->SetBasicState();
    UdateUI();
  }
  ClearCurrentCategory();
  UpdateList();
}

void RecentScreen::SetStateFreestyle() {
  GetGameObject().SetActive(true);
  for (CategoryCell* cell : FindObjectsOfType<CategoryCell>())
    if (cell->isActive) cell->UnHighlight();
  GalleryManager* gallery = GalleryManager::Instance();
  if (gallery->currentState != eState::Freestyle) {
    gallery->SetFreestyleState();
    UdateUI();
  }
  ClearCurrentCategory();
  UpdateList();
}

void RecentScreen::ClearCurrentCategory() { GalleryManager::Instance()->currentCategory.clear(); }

void RecentScreen::UpdateList() {
  if (GameObject* panel = content.Get()) panel->SetActive(true);
  MarkMode();
}

void RecentScreen::MarkMode() {
  const bool freestyle = GalleryManager::Instance()->currentState == eState::Freestyle;
  // The chosen mode's card is filled, its words white.
  auto mark = [](UIImage* face, bool chosen) {
    if (!face) return;
    face->SetColor(chosen ? Style::PRIMARY : Style::SURFACE);
    GameObject& card = face->GetGameObject();
    if (GameObject* title = card.Find("Title"))
      title->GetComponent<UIText>()->SetColor(chosen ? Style::TEXT_ON_COLOR : Style::PRIMARY_DARK);
    if (GameObject* line = card.Find("Line"))
      line->GetComponent<UIText>()->SetColor(chosen ? Style::TEXT_ON_COLOR : Style::TEXT_SECONDARY);
  };
  // Both faces are repainted on each call, so the card of the mode just left loses its fill.
  mark(basicFace.Get(), !freestyle);
  mark(freestyleFace.Get(), freestyle);
}

GameObject* RecentScreen::OnGetItemByIndex(ListView& listView, int index) {
  GalleryManager* gallery = GalleryManager::Instance();
  const std::vector<HDWallpaper*>& artworks = gallery->CategoryList(gallery->currentCategory);
  return FillThumbnailRow(listView, index, mListItemTotalCount, [&](RecentThumbnail& cell, int p) {
    // The total dates from the last UdateUI while the artworks are read now, so a position may lie
    // past the end or hold null.
    if (p >= static_cast<int>(artworks.size()) || !artworks[p]) return false;
    cell.SetupSVG(artworks[p], p);
    return true;
  });
}
