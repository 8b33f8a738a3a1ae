/*
 * Lists the player's works as rows of thumbnails. Entering the panel or pressing a toggle ends in
 * UpdateUI, which points displayData at one of the gallery manager's lists and resets the list
 * view; the view then asks OnGetItemByIndex for each row it shows. The gallery manager owns the
 * pictures and the mode.
 */
#include "screens/MyFeedsScreen.h"

#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "screens/GalleryScreen.h"
#include "screens/ThumbnailRows.h"

using namespace platform;

void MyFeedsScreen::Awake() {
  Component::Awake();
  EnsureList();
}

// The layout may hand over the list after creation; it is set up before its first use.
void MyFeedsScreen::EnsureList() {
  ListView* list = mListView.Get();
  if (listReady || !list) return;
  // Guards against a second InitListView, since both Awake and each UpdateUI come through here.
  listReady = true;
  list->InitListView(0, [this](ListView& view, int index) { return OnGetItemByIndex(view, index); });
}

void MyFeedsScreen::ActivateContent(bool isActive) {
  if (GameObject* panel = container.Get()) panel->SetActive(isActive);
  if (!isActive) return;
  if (GalleryManager::Instance()->currentState == eState::Freestyle) SetFreestyleMode();
  else SetBasicMode();
}

void MyFeedsScreen::Select(int selected) {
  for (int i = 0; i < static_cast<int>(toggles.size()); ++i) {
    Toggle* toggle = toggles[i].Get();
    if (!toggle) continue;
    // Set without notifying, because the toggle's handler calls SetCurrentdWorks or
    // SetFinishedWorks, which would lead back here.
    toggle->SetIsOnWithoutNotify(i == selected);
    if (GameObject* label = toggle->GetGameObject().Find("Label"))
      if (auto* text = label->GetComponent<UIText>())
        text->SetColor(i == selected ? Color::White() : SVG::Utils::GetColorFromHex(UNSELECTED_COLOR));
  }
}

void MyFeedsScreen::SetBasicMode() {
  for (const Ref<Toggle>& toggle : toggles)
    if (Toggle* t = toggle.Get())
      if (Transform* parent = t->GetTransform().Parent()) parent->GetGameObject().SetActive(true);
  Select(0);
  GalleryManager::Instance()->SetBasicState();
  UpdateUI(false);
}

void MyFeedsScreen::SetFreestyleMode() {
  // Hides the row that holds the toggles, not the toggles themselves, so its background goes too.
  for (const Ref<Toggle>& toggle : toggles)
    if (Toggle* t = toggle.Get())
      if (Transform* parent = t->GetTransform().Parent()) parent->GetGameObject().SetActive(false);
  GalleryManager::Instance()->SetFreestyleState();
  UpdateUI(false);
}

void MyFeedsScreen::SetCurrentdWorks() {
  Select(0);
  UpdateUI(false);
}

void MyFeedsScreen::SetFinishedWorks() {
  Select(1);
  UpdateUI(true);
}

void MyFeedsScreen::UpdateUI(bool isCompleted) {
  GalleryManager* gallery = GalleryManager::Instance();
  gallery->ClearOrder();
  displayData = isCompleted ? &gallery->dataBasicFinished : &gallery->dataBasicUnfinished;
  mListItemTotalCount = static_cast<int>(displayData->size());
  if (GameObject* note = emptyNote.Get()) note->SetActive(mListItemTotalCount == 0);
  EnsureList();
  if (ListView* list = mListView.Get()) {
    // The view counts rows while mListItemTotalCount counts pictures, so the number is converted
    // first.
    list->SetListItemCount(GalleryScreen::RowCount(mListItemTotalCount));
    list->RefreshAllShownItem();
    list->ResetListView();
  }
}

GameObject* MyFeedsScreen::OnGetItemByIndex(ListView& listView, int index) {
  return FillThumbnailRow(listView, index, mListItemTotalCount, [&](RecentThumbnail& cell, int p) {
    // `p` is a picture's index, not a row's. False reports a cell without a picture, as past the
    // end of the list.
    if (!displayData || p >= static_cast<int>(displayData->size()) || !(*displayData)[p]) return false;
    cell.SetupRecentSVG((*displayData)[p], p);
    return true;
  });
}
