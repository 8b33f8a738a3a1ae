/*
 * Takes a row from the list view and lets the caller's setup fill its cells, hiding those with
 * nothing to show.
 */
#include "screens/ThumbnailRows.h"

#include "screens/GalleryItem.h"
#include "screens/GalleryScreen.h"

using namespace platform;

GameObject* FillThumbnailRow(ListView& listView, int index, int total,
                             const std::function<bool(RecentThumbnail& cell, int p)>& setup) {
  if (index < 0) return nullptr;
  GameObject* row = listView.NewListViewItem(GalleryScreen::ROW_TEMPLATE);
  GalleryItem* item = row ? row->GetComponent<GalleryItem>() : nullptr;
  if (!item) return row;
  for (int k = 0; k < GalleryScreen::mItemCountPerRow && k < static_cast<int>(item->mItemList.size()); ++k) {
    RecentThumbnail* cell = item->mItemList[k].Get();
    if (!cell) continue;
    const int p = index * GalleryScreen::mItemCountPerRow + k;
    // The range test comes first, so setup never gets a p past the end: row 3 of 7 artworks offers
    // p = 6 and hides the cell for p = 7.
    if (p >= total || !setup(*cell, p)) cell->GetGameObject().SetActive(false);
  }
  return row;
}
