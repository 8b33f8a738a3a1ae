/*
 * Builds the object trees of the gallery, the drawer and the checkmark in code, and registers each
 * builder under a template name. A screen's builder adds the components to the root, stores the
 * widgets in the screen's references and binds the buttons to the screen's methods. Rows are built
 * once per list as inactive templates; the list view makes the visible rows from them and the
 * screen fills those in. TopStrip and ThumbnailRow are open to other files through templateparts.
 */
#include "screens/LibraryScreenTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "screens/CategoryCell.h"
#include "screens/DrawerScreen.h"
#include "screens/GalleryItem.h"
#include "screens/GalleryScreen.h"
#include "screens/GallerySearchTemplate.h"
#include "screens/MainPanelsTemplates.h"
#include "screens/RateUI.h"
#include "screens/RecentThumbnail.h"
#include "screens/ResetScreenTemplate.h"
#include "screens/TemplateParts.h"
#include "ui/SoundButton.h"

using namespace platform;
using namespace templateparts;

namespace {

constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f};
constexpr float CARD = 470;
// The 36 is the gap between rows, held in the row itself because the grid's spacing is 0.
constexpr float ROW_HEIGHT = CARD + 36;
constexpr float DRAWER_WIDTH = 760;
constexpr float CATEGORY_ROW = 132;

/// Three rounded bars: the menu glyph.
void MenuGlyph(GameObject* parent) {
  for (int i = 0; i < 3; ++i) {
    UIImage* bar = WidgetBuilder::CreateImage(parent, "Bar" + std::to_string(i), CENTER, {64, 10}, Style::TEXT_PRIMARY,
                                              Style::RADIUS_PILL, {0, 20.0f - 20.0f * static_cast<float>(i)});
    bar->raycastTarget = false;
  }
}

/// A round white button with a soft shadow.
Button* RoundButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 offset) {
  Button* button = WidgetBuilder::CreateButton(parent, name, "", Style::SURFACE, anchor,
                                               {Style::TOUCH_TARGET, Style::TOUCH_TARGET}, offset);
  if (auto* face = button->GetComponent<UIImage>()) face->shadow = Style::ShadowSoft();
  return button;
}

/// Eight dots round a circle, each fainter than the one before, turning slowly.
GameObject* Loader(GameObject* parent) {
  RectTransform* spinner = WidgetBuilder::CreateRect(parent, "Loader", CENTER, {120, 120});
  for (int i = 0; i < 8; ++i) {
    // 0.7854 is a quarter of pi, so eight dots close the circle; the last one ends at an opacity
    // of 0.23.
    const float a = static_cast<float>(i) * 0.7854f;
    UIImage* dot = WidgetBuilder::CreateImage(&spinner->GetGameObject(), "Dot" + std::to_string(i), CENTER, {22, 22},
                                              Style::WithAlpha(Style::PRIMARY, 1.0f - 0.11f * static_cast<float>(i)),
                                              Style::RADIUS_PILL, {std::cos(a) * 46, std::sin(a) * 46});
    dot->raycastTarget = false;
  }
  auto spin = std::make_shared<AnimationClip>("Spin");
  // One clockwise turn in 1.2 seconds. The dots are laid out counterclockwise, so the brightest
  // leads and the fainter ones trail, and since -360 looks like 0 the loop has no visible seam.
  spin->AddTrack(AnimationTrack("", AnimatedProperty::RotationZ).Key(0, 0.0f).Key(1.2f, -360.0f));
  spin->SetLoop(true);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Spin", spin);
  spinner->GetGameObject().AddComponent<Animator>(controller);
  return &spinner->GetGameObject();
}

/// A thumbnail card: the picture on a rounded white card, its loader and progress bar.
RecentThumbnail* ThumbnailCard(GameObject* row, const std::string& name, float x) {
  UIImage* card = WidgetBuilder::CreatePanel(row, name, CENTER, {CARD, CARD}, {x, 0});
  card->cornerRadius = Style::RADIUS_LARGE;
  card->shadow = Style::ShadowCard();
  GameObject* c = &card->GetGameObject();
  auto* button = c->AddComponent<Button>();
  button->tints.pressedScale = 0.96f;
  // Rows are made from a template, so the cell is looked up from the pressed object; a captured
  // pointer would name the template's own cell.
  button->onClick.Bind([](Component& sender) {
    if (auto* cell = sender.GetGameObject().GetComponent<RecentThumbnail>()) cell->OnClick();
  });
  auto* cell = c->AddComponent<RecentThumbnail>();
  UIImage* picture = WidgetBuilder::CreateImage(c, "Picture", CENTER, {CARD - 36, CARD - 36}, Style::SURFACE_MUTED,
                                                Style::RADIUS_MEDIUM);
  // Touches pass through to the card, which carries the button.
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  cell->image = picture;
  cell->loader = Loader(c);
  UIImage* track = WidgetBuilder::CreateImage(c, "Progress", BOTTOM, {CARD - 120, 18},
                                              Style::WithAlpha(Style::SURFACE, 0.9f), Style::RADIUS_PILL, {0, 34});
  track->raycastTarget = false;
  track->shadow = Style::ShadowSoft();
  UIImage* fill = WidgetBuilder::CreateImage(&track->GetGameObject(), "Fill", LEFT, {0, 0}, Style::PRIMARY,
                                             Style::RADIUS_PILL);
  fill->raycastTarget = false;
  // The fill's width comes from its anchors alone, as a share of the track: the size delta is
  // zero, and 0.04 of 350 gives a stub of 14. A longer bar needs only a larger right anchor.
  fill->GetRectTransform().SetAnchors({0, 0}, {0.04f, 1});
  fill->GetRectTransform().SetPivot({0, 0.5f});
  fill->GetRectTransform().SetSizeDelta({0, 0});
  fill->GetRectTransform().SetAnchoredPosition({0, 0});
  track->GetGameObject().SetActive(false);
  cell->progressBar = &track->GetGameObject();
  cell->progressFill = &fill->GetRectTransform();
  return cell;
}

GameObject* RatePanel(GameObject* root) {
  RectTransform* panel = WidgetBuilder::CreateStretched(root, "RatePanel");
  GameObject* p = &panel->GetGameObject();
  auto* rate = p->AddComponent<RateUI>();
  (void)rate;
  UIImage* scrim = WidgetBuilder::CreateImage(p, "Scrim", CENTER, {0, 0}, Style::SCRIM);
  scrim->GetRectTransform().Stretch();
  UIImage* card = WidgetBuilder::CreatePanel(p, "Card", CENTER, {900, 880});
  card->shadow = Style::ShadowDialog();
  GameObject* c = &card->GetGameObject();
  UIImage* badge = WidgetBuilder::CreateImage(c, "Badge", TOP, {200, 200}, Style::ACCENT, Style::RADIUS_PILL, {0, -70});
  badge->shadow = Style::ShadowCard();
  UIText* star = WidgetBuilder::CreateText(&badge->GetGameObject(), "Star", "\u2605", 130, Style::TEXT_ON_COLOR, CENTER,
                                           {200, 200});
  star->wrap = false;
  WidgetBuilder::CreateText(c, "Title", "Enjoying Huefill?", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {800, 100},
                            {0, -310});
  UIText* body = WidgetBuilder::CreateText(c, "Body", "A few stars in the store help other painters find us.",
                                           Style::FONT_BODY, Style::TEXT_SECONDARY, TOP, {760, 150}, {0, -420});
  body->wrap = true;
  // Two buttons 380 wide, centred 200 either side of the middle, leave 20 between them and 60 to
  // each edge of the card.
  Button* yes = WidgetBuilder::CreateButton(c, "Yes", "Rate now", Style::PRIMARY, BOTTOM, {380, Style::BUTTON_HEIGHT},
                                            {200, 70});
  Bind(yes, &RateUI::Yes);
  Button* no = WidgetBuilder::CreateButton(c, "No", "Later", Style::SURFACE_MUTED, BOTTOM, {380, Style::BUTTON_HEIGHT},
                                           {-200, 70});
  if (GameObject* label = no->GetGameObject().Find("Text"))
    label->GetComponent<UIText>()->SetColor(Style::TEXT_PRIMARY);
  Bind(no, &RateUI::No);
  // Stays hidden until GalleryScreen::Show finds the prompt due.
  p->SetActive(false);
  return p;
}

// Children are added back to front: the grid, the title bar over it, the main panels, and the
// rating panel last so that it covers them.
void BuildGalleryScreen(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<UIImage>()->SetColor(Style::BACKGROUND);
  auto* screen = root.AddComponent<GalleryScreen>();
  screen->isRootScreen = true;

  RectTransform* gallery = WidgetBuilder::CreateStretched(&root, "ScreenGallery");
  GameObject* g = &gallery->GetGameObject();
  screen->ScreenGallery = g;

  ListView* list = WidgetBuilder::CreateListView(g, "Grid", CENTER, {0, 0});
  // The insets keep the grid clear of the bars: the second leaves TAB_BAR free at the bottom, the
  // fourth TITLE_BAR at the top.
  list->GetComponent<RectTransform>()->Stretch({0, TAB_BAR, 0, TITLE_BAR});
  list->paddingTop = Style::SPACE_L;
  list->paddingBottom = Style::SPACE_XL;
  list->spacing = 0;
  // The template lives inside the list's content and bears the name ROW_TEMPLATE, by which
  // OnGetItemByIndex asks for rows.
  list->AddRowTemplate(ThumbnailRow(&list->GetComponent<ScrollView>()->content->GetGameObject()));
  screen->mListView = list;

  UIImage* bar = WidgetBuilder::CreateImage(g, "TitleBar", TOP, {0, TITLE_BAR}, Style::SURFACE);
  TopStrip(bar->GetRectTransform(), TITLE_BAR);
  bar->shadow = Style::ShadowSoft();
  GameObject* b = &bar->GetGameObject();
  // With the centre pivot set next, SPACE_L plus half a button leaves a margin of exactly SPACE_L
  // at the left.
  Button* menu = RoundButton(b, "Menu", LEFT, {Style::SPACE_L + Style::TOUCH_TARGET / 2, 0});
  menu->GetComponent<RectTransform>()->SetPivot(CENTER);
  MenuGlyph(&menu->GetGameObject());
  Bind(menu, &GalleryScreen::OnMenuPress);
  menu->GetGameObject().AddComponent<SoundButton>();
  UIText* title = WidgetBuilder::CreateText(b, "Title", "", Style::FONT_TITLE, Style::TEXT_PRIMARY, CENTER, {640, 100});
  title->wrap = false;
  screen->categoryTitle = title;
  // 110 is half the width, so the margin at the right is SPACE_L. FIELD_RIGHT in
  // GallerySearchTemplate.cpp counts on the same 220.
  Button* reset = WidgetBuilder::CreateButton(b, "ResetAll", "Reset", Style::PRIMARY_LIGHT, {1, 0.5f}, {220, 100},
                                              {-Style::SPACE_L - 110, 0});
  reset->GetComponent<RectTransform>()->SetPivot(CENTER);
  if (GameObject* label = reset->GetGameObject().Find("Text")) {
    auto* text = label->GetComponent<UIText>();
    text->SetColor(Style::PRIMARY_DARK);
    text->fontSize = Style::FONT_CAPTION;
  }
  Bind(reset, &GalleryScreen::OnResetAllPress);
  reset->GetGameObject().AddComponent<SoundButton>();
  // Comes after categoryTitle is set, because the call narrows and shifts that title to make room
  // for the search button.
  AddGallerySearch(*b, *g, *screen);

  AddMainPanels(root);
  screen->rateScreen = RatePanel(&root);
}

// A drawer row: one wide button with the category's name at the left. It carries the same template
// name as the thumbnail rows, but each list is given its own template.
GameObject* CategoryRow(GameObject* content) {
  UIImage* background = WidgetBuilder::CreateImage(content, GalleryScreen::ROW_TEMPLATE, TOP, {0, CATEGORY_ROW},
                                                   Style::SURFACE, Style::RADIUS_PILL);
  RectTransform& rect = background->GetRectTransform();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  // The anchors span the content's width, so the negative delta takes SPACE_L off at each side.
  rect.SetSizeDelta({-2 * Style::SPACE_L, CATEGORY_ROW});
  GameObject* row = &background->GetGameObject();
  auto* button = row->AddComponent<Button>();
  button->tints.pressedScale = 0.97f;
  button->onClick.Bind([](Component& sender) {
    if (auto* cell = sender.GetGameObject().GetComponent<CategoryCell>()) cell->OnPress();
  });
  row->AddComponent<SoundButton>();
  auto* cell = row->AddComponent<CategoryCell>();
  UIText* title = WidgetBuilder::CreateText(row, "Title", "", Style::FONT_BODY, Style::PRIMARY, LEFT,
                                            {DRAWER_WIDTH - 160, CATEGORY_ROW}, {Style::SPACE_XL, 0});
  title->GetRectTransform().SetPivot({0, 0.5f});
  title->alignment = TextAlign::MiddleLeft;
  title->wrap = false;
  title->raycastTarget = false;
  cell->backGroundImg = background;
  cell->txtTitle = title;
  row->SetActive(false);
  return row;
}

// The backdrop is itself a button and comes before the panel, so the panel lies over it and a
// press beside the panel goes back.
void BuildDrawerScreen(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<CanvasGroup>();
  auto* screen = root.AddComponent<DrawerScreen>();
  screen->isModal = true;
  Button* scrim = WidgetBuilder::CreateButton(&root, "Scrim", "", Style::SCRIM, CENTER, {0, 0});
  scrim->GetComponent<RectTransform>()->Stretch();
  // The backdrop has to fill the whole screen: rounded corners, or shrinking when pressed, would
  // uncover the edges.
  scrim->GetComponent<UIImage>()->cornerRadius = 0;
  scrim->GetComponent<UIImage>()->shadow = {};
  scrim->tints.pressedScale = 1;
  Bind(scrim, &DrawerScreen::OnBack);

  UIImage* panel = WidgetBuilder::CreateImage(&root, "Panel", LEFT, {DRAWER_WIDTH, 0}, Style::BACKGROUND);
  RectTransform& rect = panel->GetRectTransform();
  // Pinned to the left edge at full height, with the pivot on that edge: x = 0 is the fully open
  // place, and -760 would lie just off the screen.
  rect.SetAnchors({0, 0}, {0, 1});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({DRAWER_WIDTH, 0});
  rect.SetAnchoredPosition({0, 0});
  panel->shadow = Style::ShadowDialog();
  GameObject* p = &panel->GetGameObject();
  UIImage* header = WidgetBuilder::CreateImage(p, "Header", TOP, {0, TITLE_BAR}, Style::PRIMARY);
  TopStrip(header->GetRectTransform(), TITLE_BAR);
  UIText* title = WidgetBuilder::CreateText(&header->GetGameObject(), "Title", "Categories", Style::FONT_TITLE,
                                            Style::TEXT_ON_COLOR, LEFT, {600, 100}, {Style::SPACE_XL, 0});
  title->GetRectTransform().SetPivot({0, 0.5f});
  title->alignment = TextAlign::MiddleLeft;
  title->wrap = false;

  ListView* list = WidgetBuilder::CreateListView(p, "Categories", CENTER, {0, 0});
  list->GetComponent<RectTransform>()->Stretch({0, 0, 0, TITLE_BAR});
  list->paddingTop = Style::SPACE_L;
  list->paddingBottom = Style::SPACE_L;
  list->spacing = Style::SPACE_S;
  list->AddRowTemplate(CategoryRow(&list->GetComponent<ScrollView>()->content->GetGameObject()));
  screen->mListView = list;

  screen->panel = &rect;
  screen->scrim = scrim->GetComponent<UIImage>();
}

/// A green disc with a white tick in the top right corner of a cell.
void BuildCheckmark(GameObject& root) {
  RectTransform* rect = root.AddComponent<RectTransform>();
  rect->Place({1, 1}, {104, 104}, {-22, -22});
  UIImage* disc = root.AddComponent<UIImage>();
  disc->SetColor(Style::SUCCESS);
  disc->cornerRadius = Style::RADIUS_PILL;
  disc->shadow = Style::ShadowSoft();
  disc->raycastTarget = false;
  // Each bar starts upright; positive degrees turn it counterclockwise.
  auto bar = [&](const char* name, Vec2 size, Vec2 at, float degrees) {
    UIImage* b = WidgetBuilder::CreateImage(&root, name, CENTER, size, Style::SURFACE, 6, at);
    b->raycastTarget = false;
    b->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}));
  };
  // The short bar leans left and the long one right, and their lower ends overlap near {-6, -16}
  // to form the tick. Changing a size or an angle moves that end, so the offsets have to change
  // with it.
  bar("TickShort", {14, 32}, {-14, -3}, 45);
  bar("TickLong", {14, 56}, {9, 3}, -40);
}

}  // namespace

namespace templateparts {

// Pins a rect to the top of its parent. The anchors span the parent, so a width delta of 0 means
// exactly the parent's width. Pivot and position are overwritten, so the values the rect was
// created with are lost.
void TopStrip(RectTransform& rect, float height) {
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
}

GameObject* ThumbnailRow(GameObject* content) {
  RectTransform* rect = WidgetBuilder::CreateRect(content, GalleryScreen::ROW_TEMPLATE, TOP, {0, ROW_HEIGHT});
  TopStrip(*rect, ROW_HEIGHT);
  GameObject* row = &rect->GetGameObject();
  auto* item = row->AddComponent<GalleryItem>();
  // The order matters: OnGetItemByIndex gives entry k the artwork index * 2 + k, so the left cell
  // comes first, and with fewer than mItemCountPerRow cells artworks would be skipped. Centres at
  // 253 either side leave 36 between the cards, the same as between rows.
  item->mItemList.emplace_back(ThumbnailCard(row, "Left", -(CARD / 2 + 18)));
  item->mItemList.emplace_back(ThumbnailCard(row, "Right", CARD / 2 + 18));
  // Kept inactive so that the template itself does not appear in the list.
  row->SetActive(false);
  return row;
}

}  // namespace templateparts

// Has to run before a screen or a checkmark is made by one of these names.
void RegisterLibraryScreenTemplates() {
  Templates::Register("Prefabs/UI/Screens/GalleryScreen", BuildGalleryScreen);
  Templates::Register("Prefabs/UI/Screens/DrawerScreen", BuildDrawerScreen);
  Templates::Register(CHECKMARK_TEMPLATE, BuildCheckmark);
  RegisterResetScreenTemplate();
}
