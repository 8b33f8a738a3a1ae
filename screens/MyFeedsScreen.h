#pragma once
// The my-works panel of the library scene: the artworks the player has started.
#include <vector>

#include "core/HDWallpaper.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// A component of the library layout (not a screen). In colour-by-number two toggles choose
/// the current (unfinished) or the finished works; in freestyle the toggles are hidden and
/// the unfinished works are listed. Every change of the list empties the thumbnail queue
/// first, and every picture comes through the queue.
class MyFeedsScreen : public platform::Component {
 public:
  /// The label colour of the toggle that is not selected.
  static constexpr const char* UNSELECTED_COLOR = "#C577CF";

  MyFeedsScreen() = default;
  /// A copy sets up its own list.
  MyFeedsScreen(const MyFeedsScreen& o)
      : Component(o), container(o.container), toggles(o.toggles), mListView(o.mListView), emptyNote(o.emptyNote) {}

  /// The panel's content.
  platform::Ref<platform::GameObject> container;
  /// Entry 0 the current-works toggle, entry 1 the finished-works toggle; each has a child
  /// label "Label".
  std::vector<platform::Ref<platform::Toggle>> toggles;
  platform::Ref<platform::ListView> mListView;
  /// Shown while the listed works are none (optional).
  platform::Ref<platform::GameObject> emptyNote;
  int mListItemTotalCount = 0;
  /// One of the gallery manager's two lists, not a copy.
  const std::vector<HDWallpaper*>* displayData = nullptr;

  /// Shows or hides the panel; shown, it is set up for the gallery manager's mode.
  void ActivateContent(bool isActive);
  void SetBasicMode();
  void SetFreestyleMode();
  /// The current-works toggle: lists the unfinished works.
  void SetCurrentdWorks();
  /// The finished-works toggle: lists the finished works.
  void SetFinishedWorks();
  /// Empties the thumbnail queue, lists the finished or the unfinished works and scrolls to
  /// the start.
  void UpdateUI(bool isCompleted);
  platform::GameObject* OnGetItemByIndex(platform::ListView& listView, int index);

 protected:
  void Awake() override;

 private:
  void Select(int selected);
  void EnsureList();
  bool listReady = false;
};
