#pragma once
// The mode panel of the library scene: the current category's artworks, and the switch
// between colour-by-number and freestyle.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// A component of the library layout (not a screen); its two mode buttons call
/// SetStateBasic and SetStateFreestyle.
class RecentScreen : public platform::Component {
 public:
  /// Seconds after creation before the list is set up.
  static constexpr float INIT_DELAY = 0.1f;

  RecentScreen() = default;
  RecentScreen(const RecentScreen&) = default;

  platform::Ref<platform::ListView> mListView;
  /// The list's content panel; shown on every mode choice.
  platform::Ref<platform::GameObject> content;
  /// The two mode buttons' faces, marked while their mode is on (optional).
  platform::Ref<platform::UIImage> basicFace, freestyleFace;
  /// Artworks listed.
  int mListItemTotalCount = 0;

  /// Re-counts the current category and refreshes the shown rows.
  void UdateUI();
  /// Colour-by-number: sets the mode when it is another, then empties the current category
  /// (which then stands for every artwork) and shows the content.
  void SetStateBasic();
  /// The same for freestyle; also un-highlights every highlighted category row.
  void SetStateFreestyle();
  /// The gallery manager's current category becomes the empty name.
  void ClearCurrentCategory();
  /// Shows the content panel.
  void UpdateList();
  /// The row of `index`, or nullptr for a negative index.
  platform::GameObject* OnGetItemByIndex(platform::ListView& listView, int index);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void MarkMode();
};
