#pragma once
// Filling one "ItemPrefab1" row of a two-column thumbnail list.
#include <functional>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "screens/RecentThumbnail.h"

/// The row `index` of a list of `total` artworks: cell k shows artwork p = 2 × index + k
/// through `setup` (which returns false to hide an empty entry); cells past the end are
/// hidden. Nothing for a negative index.
platform::GameObject* FillThumbnailRow(platform::ListView& listView, int index, int total,
                                       const std::function<bool(RecentThumbnail& cell, int p)>& setup);
