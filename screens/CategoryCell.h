#pragma once
// A row of the drawer's category list: its name, highlighted when it is the current one.
#include <string>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On each "ItemPrefab1" row of the drawer. A highlighted row has a "#C17DC8" background
/// and a white title; a plain row the other way round.
class CategoryCell : public platform::Component {
 public:
  static constexpr const char* HIGHLIGHT_COLOR = "#C17DC8";

  CategoryCell() = default;
  CategoryCell(const CategoryCell&) = default;

  platform::Ref<platform::UIImage> backGroundImg;
  platform::Ref<platform::UIText> txtTitle;
  /// The category name the row stands for.
  std::string categorieId;
  int row = 0;
  /// The row is the highlighted (current) category.
  bool isActive = false;

  /// Shows `_id`, highlighted when it is the gallery manager's current category.
  void SetItemData(const std::string& _id, int index);
  /// Highlights this row and un-highlights every other one.
  void Highlight();
  void UnHighlight();
  /// Un-highlights every other active category row of the scene.
  void UnHighlightOther();
  /// Selects the row's category and refreshes the gallery; nothing for the current row.
  void OnPress();
};
