#pragma once
// The tab bar of the library scene: gallery, modes, my works, settings.
#include <vector>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the tab bar. Tab i shows panel i and hides the others; the my-works tab goes through
/// MyFeedsScreen::ActivateContent so that its list is set up for the mode.
class MainTabs : public platform::Component {
 public:
  static constexpr int GALLERY = 0, MODES = 1, MY_WORKS = 2, SETTINGS = 3;

  MainTabs() = default;
  MainTabs(const MainTabs&) = default;

  std::vector<platform::Ref<platform::Toggle>> tabs;
  std::vector<platform::Ref<platform::GameObject>> panels;
  /// Each tab's icon and label, tinted while it is selected.
  std::vector<std::vector<platform::Ref<platform::Graphic>>> tints;

  /// Selects tab `index` as a press on it would.
  void Select(int index);
  /// A tab's toggle changed.
  void OnTab(int index, bool isOn);
  int Selected() const { return selected; }

 private:
  int selected = GALLERY;
};
