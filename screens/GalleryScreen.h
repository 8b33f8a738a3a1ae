#pragma once
// The first screen of the library scene: the current category as a grid of thumbnails.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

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
  /// Artworks in the current category.
  int mListItemTotalCount = 0;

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

 private:
  void CountCurrentCategory();
};
