#include "app/PlaceholderGalleryScreen.h"

#include "library/GalleryManager.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace app {

namespace {
constexpr const char* TEMPLATE = "Prefabs/UI/Screens/GalleryScreen";
constexpr float ROW_HEIGHT = 150;

// Builds one fixed set of rows; Show later fills or hides them, so no row is created while the
// game runs.
void BuildPlaceholder(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  auto* screen = root.AddComponent<PlaceholderGalleryScreen>();
  UIImage* background = WidgetBuilder::CreateImage(&root, "Background", {0.5f, 0.5f}, {0, 0}, Style::BACKGROUND);
  background->GetRectTransform().Stretch();
  background->raycastTarget = false;
  screen->title = WidgetBuilder::CreateText(&root, "Title", "", Style::FONT_TITLE, Style::TEXT_PRIMARY, {0.5f, 1},
                                            {1000, 140}, {0, -80});
  for (int i = 0; i < PlaceholderGalleryScreen::ROWS; ++i) {
    // Row 0 sits at -260, row 1 at -410, and so on; each is 130 high, which leaves a gap of 20.
    Button* row = WidgetBuilder::CreateButton(&root, "Row" + std::to_string(i), "", Style::SURFACE, {0.5f, 1},
                                              {900, ROW_HEIGHT - 20}, {0, -260 - ROW_HEIGHT * static_cast<float>(i)});
    if (GameObject* text = row->GetGameObject().Find("Text")) text->GetComponent<UIText>()->SetColor(Style::TEXT_PRIMARY);
    // Captures only the index and finds the screen from the pressed button, so the handler holds
    // no pointer to a particular screen.
    row->onClick.Bind([i](Component& sender) {
      if (auto* s = sender.GetGameObject().GetComponentInParent<PlaceholderGalleryScreen>()) s->OnRowPress(i);
    });
    screen->rows.push_back(row);
  }
}
}  // namespace

void PlaceholderGalleryScreen::Show() {
  AScreen::Show();
  GalleryManager* gallery = GalleryManager::Instance();
  if (UIText* t = title.Get()) t->SetText(gallery->currentCategory);
  const std::vector<HDWallpaper*>& list = gallery->CategoryList(gallery->currentCategory);
  for (size_t i = 0; i < rows.size(); ++i) {
    Button* row = rows[i].Get();
    if (!row) continue;
    // With three artworks rows 0 to 2 show and 3 to 7 are hidden; artworks beyond the eighth get
    // no row.
    row->GetGameObject().SetActive(i < list.size());
    if (i < list.size())
      if (GameObject* text = row->GetGameObject().Find("Text")) text->GetComponent<UIText>()->SetText(list[i]->id);
  }
}

void PlaceholderGalleryScreen::OnBack() {
  AScreen::OnBack();
  UIScreenManager* screens = UIScreenManager::Instance();
  // Checked after the base step, so the count is what that step left behind. An empty stack does
  // not quit either.
  if (!screens || screens->screenStacks.size() != 1) return;
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void PlaceholderGalleryScreen::OnRowPress(int row) {
  GalleryManager* gallery = GalleryManager::Instance();
  const std::vector<HDWallpaper*>& list = gallery->CategoryList(gallery->currentCategory);
  // The list is fetched afresh at the press, so the index is checked again before use.
  if (row >= 0 && static_cast<size_t>(row) < list.size()) gallery->SetSVGString(list[static_cast<size_t>(row)]);
}

void RegisterPlaceholderGalleryScreen() {
  // The first registration stays, so a full gallery screen must be registered before this call to
  // take precedence.
  if (!Templates::Exists(TEMPLATE)) Templates::Register(TEMPLATE, BuildPlaceholder);
}

}  // namespace app
