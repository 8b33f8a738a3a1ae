/*
 * Builds the search widgets of the gallery's title bar and connects them to the GalleryScreen. The
 * open field takes the stretch of the bar that the button and the title otherwise share, and the
 * screen's ShowSearch swaps them by switching objects on and off. The screen keeps references to
 * the button, the field and the message, while the field's events find the screen by walking up
 * from the sender. The title has to be stored in the screen beforehand, or it is not moved aside.
 */
#include "screens/GallerySearchTemplate.h"

#include "platform/widgets/TextField.h"
#include "platform/widgets/Widgets.h"
#include "screens/GalleryScreen.h"
#include "screens/TemplateParts.h"
#include "ui/SoundButton.h"

using namespace platform;
using namespace templateparts;

namespace {

constexpr Vec2 CENTER{0.5f, 0.5f}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
// The button sits right of the menu button; the title and the open field share the rest
// of the bar up to the reset button.
constexpr float BUTTON_X = Style::SPACE_L + Style::TOUCH_TARGET + Style::SPACE_M + Style::TOUCH_TARGET / 2;
constexpr float FIELD_LEFT = Style::SPACE_L + Style::TOUCH_TARGET + Style::SPACE_M;
// Counted from the left on a bar 1080 wide, less the right margin, the reset button's 220 and a
// gap. The 220 has to match the width given to that button in BuildGalleryScreen.
constexpr float FIELD_RIGHT = 1080 - Style::SPACE_L - 220 - Style::SPACE_M;
constexpr float FIELD_HEIGHT = 108;

/// A ring with a short handle: the magnifier glyph.
void MagnifierGlyph(GameObject* parent, const Color& color, float size) {
  UIImage* ring = WidgetBuilder::CreateImage(parent, "Ring", CENTER, {size, size}, color, Style::RADIUS_PILL,
                                             {-size * 0.12f, size * 0.12f});
  ring->ringWidth = size * 0.16f;
  ring->raycastTarget = false;
  // The upright bar is turned 45 degrees counterclockwise, so it runs from the ring down to the
  // lower right. At size 52 it is 9.36 by 26, centred 15.6 to the right of the middle and 15.6
  // below it.
  UIImage* handle = WidgetBuilder::CreateImage(parent, "Handle", CENTER, {size * 0.18f, size * 0.5f}, color,
                                               Style::RADIUS_PILL, {size * 0.3f, -size * 0.3f});
  handle->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), Vec3{0, 0, 1}));
  handle->raycastTarget = false;
}

}  // namespace

void AddGallerySearch(GameObject& bar, GameObject& panel, GalleryScreen& screen) {
  Button* open = WidgetBuilder::CreateButton(&bar, "Search", "", Style::SURFACE, LEFT,
                                             {Style::TOUCH_TARGET, Style::TOUCH_TARGET}, {BUTTON_X, 0});
  // BUTTON_X is measured to the button's middle, hence the centre pivot.
  open->GetComponent<RectTransform>()->SetPivot(CENTER);
  if (auto* face = open->GetComponent<UIImage>()) face->shadow = Style::ShadowSoft();
  MagnifierGlyph(&open->GetGameObject(), Style::TEXT_PRIMARY, 52);
  Bind(open, &GalleryScreen::OnSearchPress);
  open->GetGameObject().AddComponent<SoundButton>();
  screen.searchButton = &open->GetGameObject();

  const float fieldWidth = FIELD_RIGHT - FIELD_LEFT;
  if (UIText* title = screen.categoryTitle.Get()) {
    title->GetRectTransform().SetSizeDelta({fieldWidth - Style::TOUCH_TARGET - Style::SPACE_M, 100});
    // The title is anchored at the bar's centre, so the midpoint of its free stretch, counted from
    // the left, loses 540, half of 1080.
    title->GetRectTransform().SetAnchoredPosition(
        {(FIELD_LEFT + Style::TOUCH_TARGET + Style::SPACE_M + FIELD_RIGHT) / 2 - 540, 0});
  }

  UIImage* box = WidgetBuilder::CreateImage(&bar, "SearchField", LEFT, {fieldWidth, FIELD_HEIGHT}, Style::SURFACE_MUTED,
                                            Style::RADIUS_PILL, {FIELD_LEFT, 0});
  box->GetRectTransform().SetPivot(LEFT);
  GameObject* f = &box->GetGameObject();
  auto* field = f->AddComponent<TextField>();
  field->tints.pressedScale = 1;
  // The right inset leaves the clear button its place: 80 wide and centred 54 from the edge, it
  // covers 14 to 94 of the 108.
  const float textLeft = Style::SPACE_L + 56, textRight = FIELD_HEIGHT;
  RectTransform* icon = WidgetBuilder::CreateRect(f, "Icon", LEFT, {56, 56}, {Style::SPACE_M + 28, 0});
  icon->SetPivot(CENTER);
  MagnifierGlyph(&icon->GetGameObject(), Style::TEXT_SECONDARY, 36);
  // Both labels share one layout, so typed text starts where the placeholder stood.
  auto label = [&](const char* name, const char* text, const Color& color) {
    UIText* t = WidgetBuilder::CreateText(f, name, text, Style::FONT_BODY, color, CENTER, {0, 0});
    t->GetRectTransform().Stretch({textLeft, 0, textRight, 0});
    t->alignment = TextAlign::MiddleLeft;
    t->wrap = false;
    return t;
  };
  field->placeholder = label("Placeholder", "Search artworks", Style::TEXT_SECONDARY);
  UIText* text = label("Text", "", Style::TEXT_PRIMARY);
  field->textComponent = text;
  UIImage* caret = WidgetBuilder::CreateImage(&text->GetGameObject(), "Caret", CENTER, {5, 60}, Style::PRIMARY);
  caret->raycastTarget = false;
  field->caret = caret;
  Button* clear = WidgetBuilder::CreateButton(f, "Clear", "\u00D7", Style::WithAlpha(Style::TEXT_SECONDARY, 0.25f),
                                              RIGHT, {80, 80}, {-(FIELD_HEIGHT - 80) / 2 - 40, 0});
  clear->GetComponent<RectTransform>()->SetPivot(CENTER);
  if (GameObject* x = clear->GetGameObject().Find("Text")) x->GetComponent<UIText>()->SetColor(Style::TEXT_PRIMARY);
  clear->onClick.Bind([](Component& sender) {
    if (auto* owner = sender.GetGameObject().GetComponentInParent<TextField>()) {
      owner->SetText("");
      owner->Focus();  // clearing is for typing anew
    }
  });
  field->clearButton = &clear->GetGameObject();
  // The screen is looked up anew at each event, so the field has to stay below the object that
  // carries the GalleryScreen.
  field->onValueChanged.Bind([](Component& sender, const std::string&) {
    if (auto* gallery = sender.GetGameObject().GetComponentInParent<GalleryScreen>()) gallery->OnSearchChanged();
  });
  field->onFocusChanged.Bind([](Component& sender, bool focused) {
    if (auto* gallery = sender.GetGameObject().GetComponentInParent<GalleryScreen>()) gallery->OnSearchFocus(focused);
  });
  screen.searchField = field;
  // Starts in the state ShowSearch(false) leaves: the title and the button are on show, the field
  // is not.
  f->SetActive(false);

  UIText* empty = WidgetBuilder::CreateText(&panel, "NoMatch", "No artworks match your search", Style::FONT_BODY,
                                            Style::TEXT_SECONDARY, CENTER, {900, 200}, {0, 200});
  empty->wrap = true;
  empty->GetGameObject().SetActive(false);
  screen.emptyResult = &empty->GetGameObject();
}
