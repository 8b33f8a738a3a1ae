#pragma once
// One row of a thumbnail list: two cells side by side.
#include <vector>

#include "platform/core/Core.h"
#include "screens/RecentThumbnail.h"

/// On every row made from the template "ItemPrefab1"; the left cell first.
class GalleryItem : public platform::Component {
 public:
  GalleryItem() = default;
  GalleryItem(const GalleryItem&) = default;

  std::vector<platform::Ref<RecentThumbnail>> mItemList;
};
