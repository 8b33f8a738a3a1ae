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
  /// The panel that slides in from the left edge over SLIDE_SECONDS, and the dimmed
  /// backdrop that fades in with it (optional).
  platform::Ref<platform::RectTransform> panel;
  platform::Ref<platform::UIImage> scrim;
  static constexpr float SLIDE_SECONDS = 0.28f;

  void Show() override;
  void OnBack() override { AScreen::OnBack(); }
  /// Sets the row count to the number of categories UPDATE_DELAY seconds later.
  void UpdateUI();
  /// The row of `index`, or nullptr outside the categories.
  platform::GameObject* OnGetItemByIndex(platform::ListView& listView, int index);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float slideTime = SLIDE_SECONDS;
  float scrimAlpha = -1;
};
