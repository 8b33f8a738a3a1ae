/*
 * Builds the modes, my-works and settings panels and the tab bar in code, from small builders that
 * nest: a panel holds cards, a card holds rows, a row holds its icon, label and switch. A panel
 * builder puts the screen's component on the panel and stores the widgets it makes in that
 * component's fields, so the component has them at hand. The toggle and close handlers find their
 * target from the sender when they run. AddMainPanels fixes the order: panels first, then the bar
 * that lists them, then the overlays that cover everything.
 */
#include "screens/MainPanelsTemplates.h"

#include <string>
#include <vector>

#include "core/Utils.h"
#include "platform/widgets/Widgets.h"
#include "screens/CreditsPanel.h"
#include "screens/GalleryScreen.h"
#include "screens/MainTabs.h"
#include "screens/MyFeedsScreen.h"
#include "screens/RecentScreen.h"
#include "screens/ResizeBaner.h"
#include "screens/SettingsScreens.h"
#include "screens/TemplateParts.h"
#include "ui/SoundButton.h"

using namespace platform;
using namespace templateparts;

namespace {

// Anchor points as fractions of the parent, with y growing upwards, so an offset from TOP has to
// be negative to move a widget down into its parent.
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
// Card, SettingsRow and the running `top` in SettingsPanel all use this height, so the stacking of
// the settings follows when it changes.
constexpr float ROW = 132;
constexpr float CARD_WIDTH = 980;
// The knob's size and travel derive from these: it is 84 - 14 = 70 across and moves (156 - 84) / 2
// = 36 to either side of the middle, which leaves 78 - 36 - 35 = 7 free at each end, the same as
// above and below.
constexpr float SWITCH_W = 156, SWITCH_H = 84;

/// A panel over the area between the title bar's top and the tab bar, inactive.
GameObject* Panel(GameObject& root, const std::string& name, const std::string& title) {
  // The four insets are left, bottom, right and top; TAB_BAR at the bottom keeps the panel clear
  // of the tab bar.
  RectTransform* rect = WidgetBuilder::CreateStretched(&root, name, {0, TAB_BAR, 0, 0});
  GameObject* panel = &rect->GetGameObject();
  panel->AddComponent<UIImage>()->SetColor(Style::BACKGROUND);
  TitleBar(panel, title);
  // Panels start hidden because the bar starts on the gallery tab; MainTabs::OnTab shows them
  // later.
  panel->SetActive(false);
  return panel;
}

/// A list view of thumbnail rows below `top` layout units of the panel.
ListView* ThumbnailList(GameObject* panel, float top) {
  // Created without a size, then stretched over the parent with `top` as the only inset.
  ListView* list = WidgetBuilder::CreateListView(panel, "List", CENTER, {0, 0});
  list->GetComponent<RectTransform>()->Stretch({0, 0, 0, top});
  list->paddingTop = Style::SPACE_M;
  list->paddingBottom = Style::SPACE_XL;
  list->spacing = 0;
  // The row is built inside the scroll view's content, so the list view must already have its
  // ScrollView here.
  list->AddRowTemplate(ThumbnailRow(&list->GetComponent<ScrollView>()->content->GetGameObject()));
  return list;
}

// Makes a single-line text that lets presses through to the button or toggle behind it; a caller
// that needs several lines turns wrap back on, as ModeCard does.
UIText* Label(GameObject* parent, const std::string& name, const std::string& text, float size, const Color& color,
              Vec2 anchor, Vec2 box, Vec2 offset = {0, 0}) {
  UIText* label = WidgetBuilder::CreateText(parent, name, text, size, color, anchor, box, offset);
  label->wrap = false;
  label->raycastTarget = false;
  return label;
}

// Returns its argument so that a builder can end with it and still hand the button on to Bind.
Button* SoundfulButton(Button* button) {
  button->GetGameObject().AddComponent<SoundButton>();
  return button;
}

// ---- Modes -------------------------------------------------------------------------------

/// One of the two mode cards: a rounded face, a title and a line under it.
Button* ModeCard(GameObject* panel, const std::string& name, const std::string& title, const std::string& line, float x,
                 UIImage** face) {
  // The two cards sit at x -250 and 250, so at 470 wide they cover -485 to -15 and 15 to 485, with
  // a gap of 30 between them.
  Button* card = WidgetBuilder::CreateButton(panel, name, "", Style::SURFACE, TOP, {470, 230},
                                             {x, -(TITLE_BAR + Style::SPACE_L)});
  card->tints.pressedScale = 0.97f;
  *face = card->GetComponent<UIImage>();
  (*face)->cornerRadius = Style::RADIUS_LARGE;
  (*face)->shadow = Style::ShadowCard();
  GameObject* c = &card->GetGameObject();
  Label(c, "Title", title, Style::FONT_BODY, Style::PRIMARY_DARK, CENTER, {440, 70}, {0, 36});
  UIText* sub = Label(c, "Line", line, Style::FONT_CAPTION * 0.9f, Style::TEXT_SECONDARY, CENTER, {420, 90}, {0, -44});
  // Label turns wrapping off; this longer line may break within its 90 high box.
  sub->wrap = true;
  return SoundfulButton(card);
}

GameObject* ModesPanel(GameObject& root) {
  GameObject* panel = Panel(root, "RecentPanel", "Modes");
  auto* recent = panel->AddComponent<RecentScreen>();
  // Both are filled by ModeCard through its last parameter and then given to RecentScreen, so the
  // cards have to be made before the fields are set.
  UIImage* basic = nullptr;
  UIImage* free = nullptr;
  Bind(ModeCard(panel, "Basic", "By number", "Fill each number with its colour", -250, &basic),
       &RecentScreen::SetStateBasic);
  Bind(ModeCard(panel, "Freestyle", "Freestyle", "Any colour, anywhere", 250, &free), &RecentScreen::SetStateFreestyle);
  recent->basicFace = basic;
  recent->freestyleFace = free;
  // The cards end SPACE_L + 230 below the title bar and the content starts at 300, which leaves a
  // gap of 70 - SPACE_L.
  RectTransform* content = WidgetBuilder::CreateStretched(panel, "Content", {0, 0, 0, TITLE_BAR + 300});
  recent->content = &content->GetGameObject();
  recent->mListView = ThumbnailList(&content->GetGameObject(), 0);
  return panel;
}

// ---- My works ----------------------------------------------------------------------------

Toggle* Segment(GameObject* row, const std::string& name, const std::string& text, float x) {
  // Each half is 440 wide and centred at -222 or 222, so the pair covers -442 to -2 and 2 to 442
  // inside the 900 wide pill, 8 short of either end. Segments must stay direct children of the
  // row, because MyFeedsScreen hides a toggle's parent in freestyle.
  RectTransform* rect = WidgetBuilder::CreateRect(row, name, CENTER, {440, 108}, {x, 0});
  GameObject* s = &rect->GetGameObject();
  // Transparent, but needed as the surface that takes the presses, since the visible children let
  // them through.
  s->AddComponent<UIImage>()->SetColor(Color::Clear());
  UIImage* on = WidgetBuilder::CreateImage(s, "On", CENTER, {440, 108}, Style::PRIMARY, Style::RADIUS_PILL);
  on->raycastTarget = false;
  // The child must be called "Label": MyFeedsScreen::Select finds it by that name to recolour it.
  Label(s, "Label", text, Style::FONT_BODY * 0.9f, SVG::Utils::GetColorFromHex(MyFeedsScreen::UNSELECTED_COLOR), CENTER,
        {420, 90});
  auto* toggle = s->AddComponent<Toggle>();
  toggle->graphic = on;
  toggle->SetIsOnWithoutNotify(false);
  s->AddComponent<SoundButton>();
  return toggle;
}

GameObject* MyWorksPanel(GameObject& root) {
  GameObject* panel = Panel(root, "MyWorksPanel", "My works");
  auto* works = panel->AddComponent<MyFeedsScreen>();
  works->container = panel;
  UIImage* row = WidgetBuilder::CreateImage(panel, "Toggles", TOP, {900, 132}, Style::SURFACE, Style::RADIUS_PILL,
                                            {0, -(TITLE_BAR + Style::SPACE_L)});
  row->shadow = Style::ShadowSoft();
  GameObject* r = &row->GetGameObject();
  auto* group = r->AddComponent<ToggleGroup>();
  Toggle* current = Segment(r, "Current", "Current works", -222);
  Toggle* finished = Segment(r, "Finished", "Finished works", 222);
  current->SetGroup(group);
  finished->SetGroup(group);
  // The toggle that goes off reports its change too; testing `on` keeps one press from building
  // the list twice. The screen is looked up from the sender, so the handler holds no pointer to
  // this particular tree.
  current->onValueChanged.Bind([](Component& sender, bool on) {
    if (auto* w = sender.GetGameObject().GetComponentInParent<MyFeedsScreen>(); w && on) w->SetCurrentdWorks();
  });
  finished->onValueChanged.Bind([](Component& sender, bool on) {
    if (auto* w = sender.GetGameObject().GetComponentInParent<MyFeedsScreen>(); w && on) w->SetFinishedWorks();
  });
  works->toggles = {current, finished};
  // The toggle row ends SPACE_L + 132 below the title bar, so a list starting at 220 leaves a gap
  // of 88 - SPACE_L.
  works->mListView = ThumbnailList(panel, TITLE_BAR + 220);
  UIText* note = WidgetBuilder::CreateText(panel, "Empty",
                                           "Nothing here yet.\nPick an artwork in the gallery and start painting.",
                                           Style::FONT_BODY, Style::TEXT_SECONDARY, CENTER, {820, 300}, {0, -60});
  note->wrap = true;
  note->raycastTarget = false;
  works->emptyNote = &note->GetGameObject();
  return panel;
}

// ---- Settings ----------------------------------------------------------------------------

/// A round tinted disc with a glyph, on the left of a settings row.
GameObject* Icon(GameObject* row, const std::string& glyph, const Color& color) {
  UIImage* disc = WidgetBuilder::CreateImage(row, "Icon", LEFT, {84, 84}, Style::WithAlpha(color, 0.18f),
                                             Style::RADIUS_PILL, {Style::SPACE_L + 42, 0});
  // With the pivot in the middle the offset means the disc's centre, so SPACE_L + 42, half of 84,
  // puts its left edge at SPACE_L.
  disc->GetRectTransform().SetPivot(CENTER);
  disc->raycastTarget = false;
  Label(&disc->GetGameObject(), "Glyph", glyph, 50, color, CENTER, {84, 84});
  return &disc->GetGameObject();
}

/// A full-width row of a settings card at `y` (from the card's top), `title` beside its icon.
GameObject* SettingsRow(GameObject* card, const std::string& name, const std::string& glyph, const Color& color,
                        const std::string& title, float y, UIText** text = nullptr) {
  RectTransform* rect = WidgetBuilder::CreateRect(card, name, TOP, {CARD_WIDTH, ROW}, {0, -y});
  GameObject* row = &rect->GetGameObject();
  Icon(row, glyph, color);
  // The title starts after the left margin, the 84 wide icon and a gap of SPACE_M; the left pivot
  // set below makes the offset mean its left edge.
  UIText* label = Label(row, "Title", title, Style::FONT_BODY, Style::TEXT_PRIMARY, LEFT, {640, ROW},
                        {Style::SPACE_L + 84 + Style::SPACE_M, 0});
  label->GetRectTransform().SetPivot({0, 0.5f});
  label->alignment = TextAlign::MiddleLeft;
  if (text) *text = label;
  return row;
}

/// A row that is a button, with a chevron on the right.
Button* ActionRow(GameObject* card, const std::string& name, const std::string& glyph, const Color& color,
                  const std::string& title, float y, UIText** text = nullptr) {
  GameObject* row = SettingsRow(card, name, glyph, color, title, y, text);
  // SettingsRow gives the row no graphic of its own, so a transparent image makes its full width
  // pressable.
  auto* hit = row->AddComponent<UIImage>();
  hit->SetColor(Color::Clear());
  auto* button = row->AddComponent<Button>();
  button->tints.pressedScale = 0.98f;
  Label(row, "Chevron", "\u203A", Style::FONT_TITLE, Style::TEXT_SECONDARY, RIGHT, {80, ROW},
        {-Style::SPACE_L - 20, 0});
  return SoundfulButton(button);
}

/// An on/off switch on the right of a row: a pill that fills when on, its knob sliding over.
Toggle* Switch(GameObject* row) {
  UIImage* track = WidgetBuilder::CreateImage(row, "Switch", RIGHT, {SWITCH_W, SWITCH_H}, Style::DIVIDER,
                                              Style::RADIUS_PILL, {-Style::SPACE_L - SWITCH_W / 2, 0});
  // The offset goes back by half the width, so with a centre pivot the track's right edge ends
  // SPACE_L before the row's edge.
  track->GetRectTransform().SetPivot(CENTER);
  GameObject* t = &track->GetGameObject();
  UIImage* on = WidgetBuilder::CreateImage(t, "On", CENTER, {SWITCH_W, SWITCH_H}, Style::PRIMARY, Style::RADIUS_PILL);
  on->raycastTarget = false;
  UIImage* knob = WidgetBuilder::CreateImage(t, "Knob", CENTER, {SWITCH_H - 14, SWITCH_H - 14}, Style::SURFACE,
                                             Style::RADIUS_PILL, {-(SWITCH_W - SWITCH_H) / 2, 0});
  knob->raycastTarget = false;
  knob->shadow = Style::ShadowSoft();
  auto* toggle = t->AddComponent<Toggle>();
  toggle->graphic = on;
  // The knob was placed at -36, the off position, so the starting state agrees with it without any
  // notification.
  toggle->SetIsOnWithoutNotify(false);
  // A value of true puts the knob at 36, false at -36. It is found by name under the toggle's
  // object, so the child must stay called "Knob".
  toggle->onValueChanged.Bind([](Component& sender, bool value) {
    if (GameObject* k = sender.GetGameObject().Find("Knob"))
      k->GetComponent<RectTransform>()->SetAnchoredPosition({(value ? 1.0f : -1.0f) * (SWITCH_W - SWITCH_H) / 2, 0});
  });
  t->AddComponent<SoundButton>();
  return toggle;
}

/// A diagonal bar across a row's icon: the "off" mark.
GameObject* OffMark(GameObject* row) {
  // Expects a row from SettingsRow, which has already made the "Icon" child. At 92 the bar is
  // longer than the 84 wide disc and stands out by 4 at each end.
  GameObject* icon = row->Find("Icon");
  UIImage* bar = WidgetBuilder::CreateImage(icon, "Off", CENTER, {10, 92}, Style::DANGER, Style::RADIUS_PILL);
  bar->raycastTarget = false;
  bar->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), Vec3{0, 0, 1}));
  return &bar->GetGameObject();
}

// The extra 24 is a margin of 12 above and below the rows: they start at y 12, so three of them
// end at 12 + 396 = 408 in a card of 420.
UIImage* Card(GameObject* panel, const std::string& name, int rows, float top) {
  UIImage* card = WidgetBuilder::CreatePanel(panel, name, TOP, {CARD_WIDTH, ROW * static_cast<float>(rows) + 24},
                                             {0, -top});
  card->cornerRadius = Style::RADIUS_LARGE;
  return card;
}

/// A closable card over the whole screen: a dimmed backdrop, a title and a "Close" button.
/// `body` is the area between the title and the button.
GameObject* Overlay(GameObject& root, const std::string& name, const std::string& title, float height,
                    GameObject** body) {
  // A child of the screen's root without insets, so that it covers the title bars and the tab bar
  // as well.
  RectTransform* rect = WidgetBuilder::CreateStretched(&root, name);
  GameObject* overlay = &rect->GetGameObject();
  UIImage* scrim = WidgetBuilder::CreateImage(overlay, "Scrim", CENTER, {0, 0}, Style::SCRIM);
  scrim->GetRectTransform().Stretch();
  UIImage* card = WidgetBuilder::CreatePanel(overlay, "Card", CENTER, {960, height});
  card->shadow = Style::ShadowDialog();
  GameObject* c = &card->GetGameObject();
  Label(c, "Title", title, Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {860, 110}, {0, -Style::SPACE_L});
  Button* close = WidgetBuilder::CreateButton(c, "Close", "Close", Style::PRIMARY, BOTTOM, {420, Style::BUTTON_HEIGHT},
                                              {0, Style::SPACE_L});
  // The overlay is two steps up, from button to card to overlay, so the button has to stay a
  // direct child of the card. Closing only deactivates the overlay, which can then be shown again.
  close->onClick.Bind([](Component& sender) {
    if (Transform* cardT = sender.GetTransform().Parent())
      if (Transform* overlayT = cardT->Parent()) overlayT->GetGameObject().SetActive(false);
  });
  SoundfulButton(close);
  // The insets give the 110 high title and the button SPACE_L on both sides, so the body meets
  // neither.
  RectTransform* area = WidgetBuilder::CreateStretched(
      c, "Body",
      {Style::SPACE_XL, Style::BUTTON_HEIGHT + 2 * Style::SPACE_L, Style::SPACE_XL, 110 + 2 * Style::SPACE_L});
  *body = &area->GetGameObject();
  overlay->SetActive(false);
  return overlay;
}

constexpr const char* POLICY_TEXT =
    "Huefill keeps everything on this device: your paintings, your progress and your settings are stored in the "
    "game's own folder and are never sent anywhere.\n\n"
    "The game collects no personal data, needs no account and contains no tracking. Its adverts are the game's own "
    "house adverts, shown without any advertising network.\n\n"
    "Opening the store page or writing to support leaves the game: the browser or mail program you use then applies "
    "its own policy.";

GameObject* SettingsPanel(GameObject& root) {
  GameObject* panel = Panel(root, "SettingsPanel", "Settings");
  auto* settings = panel->AddComponent<SettingsScreens>();

  float top = TITLE_BAR + Style::SPACE_L;
  UIImage* sound = Card(panel, "Sound", 3, top);
  GameObject* s = &sound->GetGameObject();
  GameObject* musicRow = SettingsRow(s, "Music", "\u266B", Style::PRIMARY, "Music", 12);
  settings->music = Switch(musicRow);
  settings->musicOff = OffMark(musicRow);
  GameObject* effectsRow = SettingsRow(s, "Effects", "\u266A", Style::ACCENT, "Sound effects", 12 + ROW);
  settings->effects = Switch(effectsRow);
  settings->effectsOff = OffMark(effectsRow);
  UIText* notification = nullptr;
  // The title is empty here and its label goes to SettingsScreens as textNotification, which
  // leaves the wording of this row to that component.
  Bind(ActionRow(s, "Notification", "\u25CF", Style::SUCCESS, "", 12 + 2 * ROW, &notification),
       &SettingsScreens::DisableNotification);
  settings->textNotification = notification;

  // Has to match the row count given to Card above: 3 rows give 132 * 3 + 24 = 420, plus SPACE_L
  // as the gap. A row added to the card must be counted here too, or the next card overlaps it.
  top += ROW * 3 + 24 + Style::SPACE_L;
  UIImage* outward = Card(panel, "Outward", 4, top);
  GameObject* o = &outward->GetGameObject();
  Bind(ActionRow(o, "Share", "\u27A6", Style::PRIMARY, "Share Huefill", 12), &SettingsScreens::ShareApp);
  Bind(ActionRow(o, "Rate", "\u2605", Style::WARNING, "Rate Huefill", 12 + ROW), &SettingsScreens::RateUs);
  Bind(ActionRow(o, "Contact", "@", Style::PRIMARY_DARK, "Contact support", 12 + 2 * ROW), &SettingsScreens::ContactUs);
  Bind(ActionRow(o, "Suggestion", "\u2709", Style::SUCCESS, "Suggest an idea", 12 + 3 * ROW),
       &SettingsScreens::Suggestion);

  top += ROW * 4 + 24 + Style::SPACE_L;
  UIImage* about = Card(panel, "About", 2, top);
  GameObject* a = &about->GetGameObject();
  Bind(ActionRow(a, "Policy", "\u2713", Style::TEXT_SECONDARY, "Privacy policy", 12), &SettingsScreens::OpenPolicy);
  Bind(ActionRow(a, "Credits", "\u00A9", Style::TEXT_SECONDARY, "Credits and licences", 12 + ROW),
       &SettingsScreens::OpenCredits);

  return panel;
}

/// The privacy policy and the credits, over everything else of the screen.
void SettingsOverlays(GameObject& root, SettingsScreens& settings) {
  GameObject* body = nullptr;
  // Each Overlay call sets `body` anew, so the policy text has to be placed before the credits
  // call replaces it.
  GameObject* policy = Overlay(root, "PolicyPanel", "Privacy policy", 1300, &body);
  UIText* text = WidgetBuilder::CreateText(body, "Text", POLICY_TEXT, Style::FONT_CAPTION * 1.1f, Style::TEXT_PRIMARY,
                                           CENTER, {0, 0});
  text->GetRectTransform().Stretch();
  text->alignment = TextAlign::UpperLeft;
  text->wrap = true;
  settings.policy = policy;

  GameObject* credits = Overlay(root, "CreditsPanel", "Credits", 1640, &body);
  ScrollView* scroll = WidgetBuilder::CreateScrollView(body, "Scroll", CENTER, {0, 0});
  scroll->GetComponent<RectTransform>()->Stretch();
  auto* list = credits->AddComponent<CreditsPanel>();
  list->content = scroll->content;
  // The card's 960 less the body's SPACE_XL on both sides; it has to change together with the card
  // width in Overlay.
  list->width = 960 - 2 * Style::SPACE_XL;
  settings.credits = credits;
}

// ---- Tab bar -----------------------------------------------------------------------------

/// Four rounded squares: the gallery glyph.
void GalleryGlyph(GameObject* icon, std::vector<Ref<Graphic>>& tints) {
  for (int i = 0; i < 4; ++i) {
    // The remainder of i by 2 chooses the column and i / 2 the row: 0 is top left, 1 top right, 2
    // bottom left, 3 bottom right. Squares of 26 with centres 32 apart leave gaps of 6.
    UIImage* square = WidgetBuilder::CreateImage(icon, "Square" + std::to_string(i), CENTER, {26, 26},
                                                 Style::TEXT_SECONDARY, 7,
                                                 {(i % 2 ? 16.0f : -16.0f), (i / 2 ? -16.0f : 16.0f)});
    square->raycastTarget = false;
    tints.emplace_back(square);
  }
}

/// Three paint dots in the palette's colours: the modes glyph.
void ModesGlyph(GameObject* icon) {
  // The dots keep their own colours, so they are not entered in `tints` and a selection recolours
  // only this tab's label.
  const Color colours[] = {Style::ACCENT, Style::PRIMARY, Style::SUCCESS};
  const Vec2 at[] = {{-17, 12}, {17, 12}, {0, -17}};
  for (int i = 0; i < 3; ++i) {
    UIImage* dot = WidgetBuilder::CreateImage(icon, "Dot" + std::to_string(i), CENTER, {28, 28}, colours[i],
                                              Style::RADIUS_PILL, at[i]);
    dot->raycastTarget = false;
  }
}

Toggle* Tab(GameObject* bar, int index, const std::string& label, float width, std::vector<Ref<Graphic>>& tints) {
  // The offset is the tab's centre, half a width past its left edge: tab 2 is centred at 2.5
  // widths.
  RectTransform* rect = WidgetBuilder::CreateRect(bar, "Tab" + std::to_string(index), LEFT, {width, TAB_BAR},
                                                  {width * (static_cast<float>(index) + 0.5f), 0});
  rect->SetPivot(CENTER);
  GameObject* t = &rect->GetGameObject();
  t->AddComponent<UIImage>()->SetColor(Color::Clear());
  UIImage* highlight = WidgetBuilder::CreateImage(t, "Highlight", CENTER, {150, 84}, Style::PRIMARY_LIGHT,
                                                  Style::RADIUS_PILL, {0, 28});
  highlight->raycastTarget = false;
  RectTransform* icon = WidgetBuilder::CreateRect(t, "Icon", CENTER, {84, 84}, {0, 28});
  GameObject* i = &icon->GetGameObject();
  if (index == MainTabs::GALLERY) GalleryGlyph(i, tints);
  if (index == MainTabs::MODES) ModesGlyph(i);
  if (index == MainTabs::MY_WORKS)
    tints.emplace_back(Label(i, "Glyph", "\u2605", 60, Style::TEXT_SECONDARY, CENTER, {84, 84}));
  if (index == MainTabs::SETTINGS)
    tints.emplace_back(Label(i, "Glyph", "\u2699", 60, Style::TEXT_SECONDARY, CENTER, {84, 84}));
  tints.emplace_back(
      Label(t, "Label", label, Style::FONT_CAPTION, Style::TEXT_SECONDARY, CENTER, {width, 50}, {0, -50}));
  auto* toggle = t->AddComponent<Toggle>();
  toggle->graphic = highlight;
  toggle->SetIsOnWithoutNotify(false);
  // The index is captured by value, so each tab reports its own number. Switching off is reported
  // as well, because OnTab needs it to hide the panel.
  toggle->onValueChanged.Bind([index](Component& sender, bool on) {
    if (auto* tabs = sender.GetGameObject().GetComponentInParent<MainTabs>()) tabs->OnTab(index, on);
  });
  t->AddComponent<SoundButton>();
  return toggle;
}

// `panels` has to hold four entries in the order of the MainTabs indices, which is also the order
// of `labels`; they are read without a range check.
void TabBar(GameObject& root, const std::vector<GameObject*>& panels) {
  UIImage* bar = WidgetBuilder::CreateImage(&root, "TabBar", BOTTOM, {0, TAB_BAR}, Style::SURFACE);
  RectTransform& rect = bar->GetRectTransform();
  // Anchored to both bottom corners with a size delta of 0 in x, the bar takes its parent's width
  // and only its height is fixed.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, TAB_BAR});
  rect.SetAnchoredPosition({0, 0});
  bar->shadow = Style::ShadowSoft();
  GameObject* b = &bar->GetGameObject();
  auto* tabs = b->AddComponent<MainTabs>();
  auto* group = b->AddComponent<ToggleGroup>();
  const char* labels[] = {"Gallery", "Modes", "My works", "Settings"};
  constexpr float TAB_WIDTH = ReferenceScreen::WIDTH / 4;
  for (int i = 0; i < 4; ++i) {
    // The entry is added first so that Tab can fill it by reference; the outer vector must not
    // grow while that reference is in use.
    tabs->tints.emplace_back();
    Toggle* tab = Tab(b, i, labels[i], TAB_WIDTH, tabs->tints.back());
    tab->SetGroup(group);
    tabs->tabs.emplace_back(tab);
    tabs->panels.emplace_back(panels[i]);
  }
  // Switched on without notifying, so OnTab does not run: the colours are set by hand below, and
  // the panels made by Panel stay hidden.
  tabs->tabs[0]->SetIsOnWithoutNotify(true);
  for (int i = 0; i < 4; ++i)
    for (const Ref<Graphic>& g : tabs->tints[i]) g->SetColor(i == 0 ? Style::PRIMARY_DARK : Style::TEXT_SECONDARY);
  b->AddComponent<ResizeBaner>();
}

}  // namespace

namespace templateparts {

// Returns the title text so that a caller can change it later; Panel ignores it because its titles
// are fixed.
UIText* TitleBar(GameObject* parent, const std::string& title) {
  UIImage* bar = WidgetBuilder::CreateImage(parent, "TitleBar", TOP, {0, TITLE_BAR}, Style::SURFACE);
  TopStrip(bar->GetRectTransform(), TITLE_BAR);
  bar->shadow = Style::ShadowSoft();
  UIText* text = Label(&bar->GetGameObject(), "Title", title, Style::FONT_TITLE, Style::TEXT_PRIMARY, CENTER,
                       {800, 100});
  return text;
}

}  // namespace templateparts

// "ScreenGallery" has to be under the root already, as it becomes the panel of tab 0. The overlays
// are made after the tab bar so that they lie over it.
void AddMainPanels(GameObject& root) {
  GameObject* gallery = root.Find("ScreenGallery");
  GameObject* modes = ModesPanel(root);
  GameObject* works = MyWorksPanel(root);
  GameObject* settings = SettingsPanel(root);
  TabBar(root, {gallery, modes, works, settings});
  SettingsOverlays(root, *settings->GetComponent<SettingsScreens>());
}
