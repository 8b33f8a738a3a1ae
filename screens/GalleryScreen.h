#pragma once
// The first screen of the library scene: the current category as a grid of thumbnails.
#include <vector>

#include "platform/core/Core.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

struct HDWallpaper;

/// Two thumbnails a row on a recycling list view (row template "ItemPrefab1"). Each show
/// hides the banner, counts towards the next interstitial and may show the rating panel.
class GalleryScreen : public AScreen {
 public:
  /// The row template of every thumbnail and category list.
  static constexpr const char* ROW_TEMPLATE = "ItemPrefab1";
  static constexpr int mItemCountPerRow = 2;

  GalleryScreen() = default;
  GalleryScreen(const GalleryScreen&) = default;

  /// Rows for `artworks` artworks, two a row.
  static int RowCount(int artworks) { return artworks / 2 + artworks % 2; }

  platform::Ref<platform::GameObject> ScreenGallery;
  /// The rating panel (carries RateUI).
  platform::Ref<platform::GameObject> rateScreen;
  platform::Ref<platform::ListView> mListView;
  /// The title bar's text: the current category's name.
  platform::Ref<platform::UIText> categoryTitle;
  /// Artworks the grid shows.
  int mListItemTotalCount = 0;
  /// The search: its field in the title bar, the button that opens it, and the message
  /// shown when nothing matches.
  platform::Ref<platform::TextField> searchField;
  platform::Ref<platform::GameObject> searchButton;
  platform::Ref<platform::GameObject> emptyResult;
  /// The current category's artworks that match the search, in the grid's order.
  std::vector<HDWallpaper*> shownArtworks;

  void Show() override;
  /// The base step; with one entry left in the back stack the application quits.
  void OnBack() override;
  /// Opens the category drawer.
  void OnMenuPress();
  /// Shows the grid of the (newly) current category, keeping the scroll position.
  void UpdateCategories();
  /// The row of `index`, or nullptr for a negative index.
  platform::GameObject* OnGetItemByIndex(platform::ListView& listView, int index);
  /// Asks whether to reset every coloured artwork.
  void OnResetAllPress();
  /// Shows the search field in place of the title and gives it the keyboard.
  void OnSearchPress();
  /// The grid shows the matches of the new search text at once.
  void OnSearchChanged();
  /// A search field left empty gives its place back to the title.
  void OnSearchFocus(bool focused);

 private:
  void CountCurrentCategory();
  void ShowSearch(bool open);
};
