#pragma once
// A plain list of the current category's first artworks, shown as "GalleryScreen" while the
// gallery grid is not part of the game.
#include <vector>

#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

namespace app {

class PlaceholderGalleryScreen : public AScreen {
 public:
  /// Rows of the list; each press opens its artwork for colouring.
  static constexpr int ROWS = 8;

  PlaceholderGalleryScreen() = default;
  PlaceholderGalleryScreen(const PlaceholderGalleryScreen&) = default;

  platform::Ref<platform::UIText> title;
  std::vector<platform::Ref<platform::Button>> rows;

  /// Fills the title and the rows from the gallery manager's current category.
  void Show() override;
  /// The base step; with one entry left in the back stack the application quits.
  void OnBack() override;
  /// Opens the artwork of row `row`.
  void OnRowPress(int row);
};

/// Registers "Prefabs/UI/Screens/GalleryScreen" with this screen, unless a gallery screen
/// template is registered already.
void RegisterPlaceholderGalleryScreen();

}  // namespace app
