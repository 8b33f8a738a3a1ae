/*
 * Slides the category drawer in and fills its list. Awake and UpdateUI put their list work off
 * through the engine's scheduled calls: the first gives the list its row callback, the second its
 * item count. Show restarts the slide by zeroing slideTime, which Update then advances.
 */
#include "screens/DrawerScreen.h"

#include <algorithm>

#include "library/GalleryManager.h"
#include "screens/CategoryCell.h"
#include "screens/GalleryScreen.h"

using namespace platform;

void DrawerScreen::Awake() {
  AScreen::Awake();
  // The delayed call holds a Ref and checks it, as the screen may be gone when it runs.
  Ref<DrawerScreen> self(this);
  if (Engine* engine = Engine::Current())
    engine->Calls().Schedule(
        INIT_DELAY,
        [self] {
          DrawerScreen* drawer = self.Get();
          if (!drawer) return;
          if (ListView* list = drawer->mListView.Get())
            list->InitListView(0,
                               [drawer](ListView& view, int index) { return drawer->OnGetItemByIndex(view, index); });
          drawer->UpdateUI();
        },
        this);
}

void DrawerScreen::Show() {
  AScreen::Show();
  slideTime = 0;
  UpdateUI();
}

void DrawerScreen::Update() {
  if (slideTime >= SLIDE_SECONDS) return;
  slideTime = std::min(SLIDE_SECONDS, slideTime + Time::DeltaTime());
  const float t = slideTime / SLIDE_SECONDS;
  // Cubic ease-out: halfway in time gives 0.875, so a panel 800 wide is at x -100.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  if (RectTransform* p = panel.Get()) p->SetAnchoredPosition({-p->SizeDelta().x * (1 - eased), 0});
  if (UIImage* s = scrim.Get()) {
    // A negative value means not read yet. The scrim's own alpha is saved before the first fade
    // overwrites it, or later slides would start from a faded value.
    if (scrimAlpha < 0) scrimAlpha = s->GetColor().a;
    Color c = s->GetColor();
    c.a = scrimAlpha * eased;
    s->SetColor(c);
  }
}

void DrawerScreen::UpdateUI() {
  Ref<DrawerScreen> self(this);
  if (Engine* engine = Engine::Current())
    engine->Calls().Schedule(
        UPDATE_DELAY,
        [self] {
          DrawerScreen* drawer = self.Get();
          if (!drawer) return;
          if (ListView* list = drawer->mListView.Get())
            list->SetListItemCount(static_cast<int>(GalleryManager::Instance()->Categories.size()));
        },
        this);
}

GameObject* DrawerScreen::OnGetItemByIndex(ListView& listView, int index) {
  const std::vector<std::string>& categories = GalleryManager::Instance()->Categories;
  // The categories may differ from the count last given to the list, so an index outside them
  // yields no row.
  if (index < 0 || index >= static_cast<int>(categories.size())) return nullptr;
  GameObject* row = listView.NewListViewItem(GalleryScreen::ROW_TEMPLATE);
  if (CategoryCell* cell = row ? row->GetComponent<CategoryCell>() : nullptr)
    cell->SetItemData(categories[index], index);
  return row;
}
