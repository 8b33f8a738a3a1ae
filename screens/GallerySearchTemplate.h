#pragma once
// The gallery's search: a magnifier button in the title bar, the field that opens in place
// of the title, and the message for a search without a match.
#include "platform/core/Core.h"

class GalleryScreen;

/// Adds the search to the gallery's title bar `bar` (moving the title aside for the
/// button) and the empty-result message to the grid's panel `panel`.
void AddGallerySearch(platform::GameObject& bar, platform::GameObject& panel, GalleryScreen& screen);
