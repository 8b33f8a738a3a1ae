/*
 * Paints a category row as current or plain, and turns a press into a change of category. The
 * gallery manager's currentCategory is the shared state, and isActive mirrors it on each row:
 * SetItemData reads it when a row is filled, OnPress writes it.
 */
#include "screens/CategoryCell.h"

#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "screens/GalleryScreen.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

using namespace platform;

void CategoryCell::SetItemData(const std::string& _id, int index) {
  categorieId = _id;
  row = index;
  if (UIText* title = txtTitle.Get()) title->SetText(_id);
  GalleryManager* gallery = GalleryManager::Instance();
  // Compares the resolved category, not the stored value. Highlight also clears the other rows.
  if (gallery->ResolveCategory(gallery->currentCategory) == _id) Highlight();
  else UnHighlight();
}

void CategoryCell::Highlight() {
  isActive = true;
  if (UIImage* background = backGroundImg.Get()) background->SetColor(SVG::Utils::GetColorFromHex(HIGHLIGHT_COLOR));
  if (UIText* title = txtTitle.Get()) title->SetColor(Color::White());
  UnHighlightOther();
}

void CategoryCell::UnHighlight() {
  isActive = false;
  if (UIText* title = txtTitle.Get()) title->SetColor(SVG::Utils::GetColorFromHex(HIGHLIGHT_COLOR));
  if (UIImage* background = backGroundImg.Get()) background->SetColor(Color::White());
}

void CategoryCell::UnHighlightOther() {
  for (CategoryCell* other : FindObjectsOfType<CategoryCell>()) {
    if (other != this && other->isActive) other->UnHighlight();
  }
}

void CategoryCell::OnPress() {
  if (isActive) return;
  Highlight();
  // Stored before the gallery screen updates, and kept even when there is no screen manager or
  // gallery screen.
  GalleryManager::Instance()->currentCategory = categorieId;
  UIScreenManager* screens = UIScreenManager::Instance();
  if (!screens) return;
  if (auto* gallery = dynamic_cast<GalleryScreen*>(screens->GetActiveScreen(ScreenNames::GALLERY_SCREEN)))
    gallery->UpdateCategories();
}
