#pragma once
// The category drawer opened from the gallery's menu button.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

/// One CategoryCell row per category; pressing a row selects it for the gallery. Stays
/// open until back.
class DrawerScreen : public AScreen {
 public:
  /// Seconds before the list is set up after creation, and before the rows are counted
  /// after each show.
  static constexpr float INIT_DELAY = 0.05f;
  static constexpr float UPDATE_DELAY = 0.1f;

  DrawerScreen() = default;
  DrawerScreen(const DrawerScreen&) = default;

  platform::Ref<platform::ListView> mListView;

  void Show() override;
  void OnBack() override { AScreen::OnBack(); }
  /// Sets the row count to the number of categories UPDATE_DELAY seconds later.
  void UpdateUI();
  /// The row of `index`, or nullptr outside the categories.
  platform::GameObject* OnGetItemByIndex(platform::ListView& listView, int index);

 protected:
  void Awake() override;
};
