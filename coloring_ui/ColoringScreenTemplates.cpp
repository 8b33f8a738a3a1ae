/*
 * Builds the widget trees of the colouring screen and of its freestyle controls in code and
 * registers the two builder functions by resource path. Each builder dresses the root with its
 * components, creates the children through small helpers, then hands the parts that the running
 * screen needs to the fields of ColoringScreen, ShopUI or FreestyleColoringScreen. Siblings are
 * drawn in the order they are created, so the sequence of calls decides what covers what. Click
 * handlers find their target upwards from the pressed widget at press time, and animation clips
 * find theirs by child name, so names and nesting are part of the contract.
 */
#include "coloring_ui/ColoringScreenTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "coloring_ui/ColoringScreen.h"
#include "coloring_ui/ContextBox.h"
#include "coloring_ui/FreeColor.h"
#include "coloring_ui/FreestyleColoringScreen.h"
#include "coloring_ui/FreestyleColors.h"
#include "coloring_ui/PaletteButton.h"
#include "coloring_ui/PaletteScroll.h"
#include "coloring_ui/RemainingRegions.h"
#include "coloring_ui/ShopUI.h"
#include "platform/anim/Anim.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "ui/PopUpPanel.h"
#include "ui/UIAnimations.h"

using namespace platform;

namespace {

// Anchors are fractions of the parent with y pointing up, so widgets anchored at the top take
// negative y offsets to move down into the screen.
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, TOP_LEFT{0, 1}, TOP_RIGHT{1, 1};
/// The palette bar: its top edge PALETTE_TOP above the bottom, reaching a little below the
/// screen so that its rounded lower corners stay out of sight.
constexpr float PALETTE_TOP = 300;
// With the top edge at 300 the bar ends at 300 - 330 = -30. A change to either number also moves
// the strip margin computed from their difference in BuildColoringScreen.
constexpr float PALETTE_HEIGHT = 330;
// Side of the round buttons and also the height of the hint, share and done buttons, which keeps
// the top row level.
constexpr float ROUND = 132;
constexpr float MARGIN = 40;

// Connects a button to a method of the nearest T on the button's object or above it. When there is
// no T, a press does nothing.
template <class T>
void BindScreen(Button* button, void (T::*action)()) {
  // The lambda captures just the method pointer. Capturing the screen being built would make the
  // buttons of a copied screen act on the original instead of on their own.
  button->onClick.Bind([action](Component& sender) {
    if (auto* target = sender.GetGameObject().GetComponentInParent<T>()) (target->*action)();
  });
}

/// A round white button with a shadow and a centred glyph.
Button* RoundButton(GameObject* parent, const std::string& name, const std::string& glyph, Vec2 anchor, Vec2 offset) {
  Button* button = WidgetBuilder::CreateButton(parent, name, glyph, Style::SURFACE, anchor, {ROUND, ROUND}, offset);
  if (auto* face = button->GetComponent<UIImage>()) face->shadow = Style::ShadowCard();
  // The caption of a button is a child named "Text". It is stretched over the whole disc so that
  // the glyph is centred on it, whatever its font size.
  if (GameObject* text = button->GetGameObject().Find("Text")) {
    auto* label = text->GetComponent<UIText>();
    label->SetColor(Style::TEXT_PRIMARY);
    label->fontSize = 72;
    text->GetComponent<RectTransform>()->Stretch();
  }
  return button;
}

/// A horizontal strip that scrolls with the finger: Viewport = the strip, content "Content".
RectTransform* HorizontalStrip(GameObject* parent, const std::string& name, Vec4 margins) {
  // Alpha 0 makes the strip invisible, but its raycast flag is left alone, unlike that of the
  // decorations, so a drag can also begin in the gaps between buttons.
  UIImage* strip = WidgetBuilder::CreateImage(parent, name, CENTER, {0, 0}, Color(1, 1, 1, 0));
  strip->GetRectTransform().Stretch(margins);
  GameObject* s = &strip->GetGameObject();
  s->AddComponent<RectMask>();
  RectTransform* content = WidgetBuilder::CreateRect(s, "Content", {0, 0.5f}, {0, 0});
  // Pinned to the left edge and stretched over the full height. With the pivot on the left as
  // well, the content grows to the right as buttons are added, and position 0 shows the first of
  // them.
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* layout = content->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  layout->padding = {Style::SPACE_L, Style::SPACE_L, 0, 0};
  layout->spacing = Style::SPACE_S;
  layout->childAlignment = ChildAlignment::Center;
  // The width was set to 0 above; this lets the layout group set it from the children, which gives
  // the scroll view something to scroll.
  layout->fitContent = true;
  auto* scroll = s->AddComponent<ScrollView>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->content = content;
  scroll->viewport = &strip->GetRectTransform();
  s->AddComponent<PaletteScroll>();
  // Callers get the content and not the strip, because the buttons or swatches belong under the
  // object with the layout group.
  return content;
}

/// The check mark of a finished colour: a disc in the palette colour with a white tick.
UIImage* CheckMark(GameObject* parent) {
  UIImage* disc = WidgetBuilder::CreateImage(parent, "check", CENTER, {96, 96}, Style::SUCCESS, Style::RADIUS_PILL,
                                             {0, 14});
  // Decorations are taken out of hit testing so that a press on them goes to the button
  // underneath.
  disc->raycastTarget = false;
  disc->shadow = Style::ShadowSoft();
  auto bar = [&](const char* name, Vec2 size, Vec2 at, float degrees) {
    UIImage* b = WidgetBuilder::CreateImage(&disc->GetGameObject(), name, CENTER, size, Style::SURFACE, 6, at);
    b->raycastTarget = false;
    b->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}));
  };
  // Positive angles turn counterclockwise, so the short bar leans left and the long one right.
  // Their lower ends come to about (-2, -14) and (-8, -18), close enough to merge into the corner
  // of the tick. Changing a length or an angle means moving the centres too.
  bar("TickShort", {14, 30}, {-13, -3}, 45);
  bar("TickLong", {14, 52}, {9, 2}, -40);
  return disc;
}

/// A magnifier: a ring with a short handle, on the selected palette button.
GameObject* Magnifier(GameObject* parent) {
  UIImage* back = WidgetBuilder::CreateImage(parent, "finder", CENTER, {58, 58}, Style::SURFACE, Style::RADIUS_PILL,
                                             {58, -34});
  back->raycastTarget = false;
  back->shadow = Style::ShadowSoft();
  GameObject* b = &back->GetGameObject();
  UIImage* ring = WidgetBuilder::CreateImage(b, "Glass", CENTER, {30, 30}, Style::TEXT_PRIMARY, Style::RADIUS_PILL,
                                             {-4, 4});
  ring->ringWidth = 5;
  ring->raycastTarget = false;
  // Turned by 45 degrees, the handle lies on the diagonal through the glass centre at (-4, 4). The
  // centres are about 21 apart and half the handle is 8, so its inner end is about 13 from the
  // glass centre, inside the radius of 15, and the two shapes join.
  UIImage* handle = WidgetBuilder::CreateImage(b, "Handle", CENTER, {7, 16}, Style::TEXT_PRIMARY, 3, {11, -11});
  handle->raycastTarget = false;
  handle->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), Vec3{0, 0, 1}));
  b->SetActive(false);
  return b;
}

/// The count of regions left: a small pill at the button's upper right.
UIText* RemainingBadge(GameObject* parent) {
  // The text is what gets returned, but the object that is switched off is the pill around it. To
  // show the count, the text's parent has to be activated.
  UIImage* pill = WidgetBuilder::CreateImage(parent, "Remaining", CENTER, {62, 42}, Style::SURFACE, Style::RADIUS_PILL,
                                             {58, 78});
  pill->raycastTarget = false;
  pill->shadow = Style::ShadowSoft();
  UIText* count = WidgetBuilder::CreateText(&pill->GetGameObject(), "Count", "0", 28, Style::TEXT_PRIMARY, CENTER,
                                            {62, 42});
  count->wrap = false;
  pill->GetGameObject().SetActive(false);
  return count;
}

/// An arrow at the screen's edge towards a region out of view: a disc with a chevron that
/// points up until it is turned.
RectTransform* EdgeArrow(GameObject* layer, int index) {
  // Anchored to the lower left corner of the layer, so the arrow's position is measured from
  // there.
  UIImage* disc = WidgetBuilder::CreateImage(layer, "Arrow" + std::to_string(index), {0, 0}, {84, 84}, Style::ACCENT,
                                             Style::RADIUS_PILL);
  disc->raycastTarget = false;
  disc->shadow = Style::ShadowSoft();
  // The left bar is turned by -45 degrees and the right one by 45, so their upper ends lean
  // towards each other and overlap near (0, 9), which forms the upward tip.
  for (float side : {-1.0f, 1.0f}) {
    UIImage* bar = WidgetBuilder::CreateImage(&disc->GetGameObject(), side < 0 ? "Left" : "Right", CENTER, {12, 38},
                                              Style::SURFACE, 6, {side * 11, -4});
    bar->raycastTarget = false;
    bar->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(side * 45.0f), Vec3{0, 0, 1}));
  }
  // Placed and turned about its centre.
  disc->GetRectTransform().SetPivot({0.5f, 0.5f});
  disc->GetGameObject().SetActive(false);
  return &disc->GetRectTransform();
}

// Assembles the palette button that is copied for the colours. The root is an invisible 176 x 230
// touch area, larger than the disc. The visible parts are shifted up by 14, so the outer ring
// begins 115 + 14 - 86 = 43 above the bottom edge and leaves room for the progress bar.
GameObject* PaletteButtonTemplate(GameObject* root) {
  UIImage* hit = WidgetBuilder::CreateImage(root, "PaletteButtonTemplate", CENTER, {176, 230}, Color(1, 1, 1, 0));
  GameObject* b = &hit->GetGameObject();
  auto* button = b->AddComponent<Button>();
  button->tints.pressedScale = 0.94f;
  auto* palette = b->AddComponent<PaletteButton>();
  UIImage* outer = WidgetBuilder::CreateImage(b, "outer", CENTER, {172, 172}, Style::PRIMARY_DARK, Style::RADIUS_PILL,
                                              {0, 14});
  // The ring covers radii 77 to 86 and the inner disc ends at 69, which leaves a gap of 8 between
  // them.
  outer->ringWidth = 9;
  outer->raycastTarget = false;
  UIImage* inner = WidgetBuilder::CreateImage(b, "inner", CENTER, {138, 138}, Style::PRIMARY, Style::RADIUS_PILL,
                                              {0, 14});
  inner->raycastTarget = false;
  inner->shadow = Style::ShadowSoft();
  UIText* text = WidgetBuilder::CreateText(b, "text", "1", 60, Style::TEXT_ON_COLOR, CENTER, {130, 100}, {0, 14});
  text->wrap = false;
  UIImage* check = CheckMark(b);
  UIImage* track = WidgetBuilder::CreateImage(b, "Progress", BOTTOM, {112, 14}, Style::DIVIDER, Style::RADIUS_PILL,
                                              {0, 6});
  track->raycastTarget = false;
  UIImage* fill = WidgetBuilder::CreateImage(&track->GetGameObject(), "Fill", {0, 0.5f}, {0, 0}, Style::PRIMARY,
                                             Style::RADIUS_PILL);
  fill->raycastTarget = false;
  // Fixed to the left end of the track at full height and zero width: the bar starts empty, and
  // with the pivot on the left any width it gains extends to the right.
  fill->GetRectTransform().SetAnchors({0, 0}, {0, 1});
  fill->GetRectTransform().SetPivot({0, 0.5f});
  fill->GetRectTransform().SetSizeDelta({0, 0});
  fill->GetRectTransform().SetAnchoredPosition({0, 0});
  palette->inner = inner;
  palette->outer = outer;
  palette->check = check;
  palette->text = text;
  palette->progressFill = &fill->GetRectTransform();
  palette->remainingText = RemainingBadge(b);
  palette->finder = Magnifier(b);
  // The template stays hidden; it serves as a model for copies.
  b->SetActive(false);
  return b;
}

/// Eight dots round a circle, each a little fainter than the one before.
GameObject* Spinner(GameObject* parent) {
  RectTransform* spinner = WidgetBuilder::CreateRect(parent, "Spinner", CENTER, {180, 180}, {0, 120});
  for (int i = 0; i < 8; ++i) {
    // 0.7854 is an eighth of a full turn in radians. Dot 0 is on the right, dot 2 at the top, and
    // so on counterclockwise, with the opacity falling from 1 to 1 - 0.11 * 7 = 0.23.
    const float a = static_cast<float>(i) * 0.7854f;
    UIImage* dot = WidgetBuilder::CreateImage(&spinner->GetGameObject(), "Dot" + std::to_string(i), CENTER, {34, 34},
                                              Style::WithAlpha(Style::PRIMARY, 1.0f - 0.11f * static_cast<float>(i)),
                                              Style::RADIUS_PILL, {std::cos(a) * 70, std::sin(a) * 70});
    dot->raycastTarget = false;
  }
  auto spin = std::make_shared<AnimationClip>("Spin");
  // The negative angle turns the ring clockwise, so the brightest dot leads and the fainter ones
  // trail behind it. A whole turn ends in the pose it started from, so the loop shows no jump. The
  // empty path means the animated object itself.
  spin->AddTrack(AnimationTrack("", AnimatedProperty::RotationZ).Key(0, 0.0f).Key(1.2f, -360.0f));
  spin->SetLoop(true);
  auto exit = std::make_shared<AnimationClip>("CircleExit");
  exit->AddTrack(AnimationTrack("", AnimatedProperty::LocalScale).Key(0, 1.0f).Key(0.3f, 0.0f, Ease::InBack));
  auto controller = std::make_shared<AnimatorController>();
  // The looping state is added first, like "Shown" in ScreenController, and so is the one that
  // runs by default. The exit clip is not looped: it shrinks the ring to nothing in 0.3 seconds.
  controller->AddLayer().AddState("Spin", spin).AddState(ColoringScreen::CIRCLE_EXIT, exit);
  spinner->GetGameObject().AddComponent<Animator>(controller);
  return &spinner->GetGameObject();
}

/// "Shown" (default), "OverlayFadeOut" (the loading overlay fades away), "FadeIn" (the
/// curtain closes, then the screen switches scenes).
std::shared_ptr<const AnimatorController> ScreenController() {
  auto fadeOut = std::make_shared<AnimationClip>(ColoringScreen::OVERLAY_FADE_OUT);
  // "Overlay" and "Curtain" are the names that BuildOverlay and BuildColoringScreen give to
  // children of the animated root. Renaming either there without changing the track leaves the
  // clip without its target.
  fadeOut->AddTrack(AnimationTrack("Overlay", AnimatedProperty::Alpha).Key(0, 1.0f).Key(0.45f, 0.0f, Ease::InQuad));
  // Being transparent is not enough, as the overlay would still lie over the buttons. It is
  // switched off at 0.45 seconds, when its alpha reaches 0.
  fadeOut->AddTrack(AnimationTrack("Overlay", AnimatedProperty::Active).Key(0, 1.0f).Key(0.45f, 0.0f));
  auto fadeIn = std::make_shared<AnimationClip>(ColoringScreen::FADE_IN);
  // The layout leaves the curtain inactive, so the clip has to switch it on at time 0 before its
  // alpha can be seen.
  fadeIn->AddTrack(AnimationTrack("Curtain", AnimatedProperty::Active).Key(0, 1.0f));
  fadeIn->AddTrack(AnimationTrack("Curtain", AnimatedProperty::Alpha).Key(0, 0.0f).Key(0.35f, 1.0f, Ease::OutQuad));
  // Fires 0.05 seconds after the curtain is fully opaque at 0.35, so the change of scene happens
  // out of sight. The screen is looked up on the animated root, which lets several screens share
  // one controller.
  fadeIn->AddEvent(0.4f, "SwitchScene", [](GameObject& root) {
    if (auto* screen = root.GetComponent<ColoringScreen>()) screen->SwitchScene();
  });
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer()
      .AddState("Shown")
      .AddState(ColoringScreen::OVERLAY_FADE_OUT, fadeOut)
      .AddState(ColoringScreen::FADE_IN, fadeIn);
  return controller;
}

// Builds the hint panel as a full-screen layer: a dimming button at the back, then the card with
// its texts and buttons. ShopUI receives the count and the two ways to gain a hint, and the screen
// keeps the panel itself.
void BuildShop(GameObject* root, ColoringScreen* screen) {
  RectTransform* panel = WidgetBuilder::CreateStretched(root, "Shop");
  GameObject* p = &panel->GetGameObject();
  p->AddComponent<CanvasGroup>();
  // The clips are stored under the names that PopUp defines, so the panel's opening and closing
  // depend on both being added here.
  auto* clips = p->AddComponent<ClipPlayer>();
  clips->AddClip(UIAnimations::PanelAppear(), PopUp::APPEAR_CLIP);
  clips->AddClip(UIAnimations::PanelDisappear(), PopUp::DISAPPEAR_CLIP);
  p->AddComponent<PopUp>();
  auto* shop = p->AddComponent<ShopUI>();
  // Created before the card so that it lies behind it, and a tap beside the card closes the panel.
  // Stretching replaces the zero size, and the button styling is undone: no rounded corners, no
  // shadow and no shrinking when pressed.
  Button* scrim = WidgetBuilder::CreateButton(p, "Scrim", "", Style::SCRIM, CENTER, {0, 0});
  scrim->GetComponent<RectTransform>()->Stretch();
  scrim->GetComponent<UIImage>()->cornerRadius = 0;
  scrim->GetComponent<UIImage>()->shadow = {};
  scrim->tints.pressedScale = 1;
  // Shared by the dimming button and "Not now". It captures nothing and climbs from the pressed
  // button to the PopUp, so closing goes through Deactivate instead of switching the object off
  // directly.
  auto close = [](Component& sender) {
    if (auto* popup = sender.GetGameObject().GetComponentInParent<PopUp>()) popup->Deactivate();
  };
  scrim->onClick.Bind(close);

  UIImage* card = WidgetBuilder::CreatePanel(p, "Card", CENTER, {900, 1060});
  card->shadow = Style::ShadowDialog();
  GameObject* c = &card->GetGameObject();
  WidgetBuilder::CreateText(c, "Title", "Hints", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {700, 100}, {0, -60});
  UIImage* bulb = WidgetBuilder::CreateImage(c, "Bulb", TOP, {240, 240}, Style::ACCENT, Style::RADIUS_PILL, {0, -190});
  bulb->shadow = Style::ShadowCard();
  UIText* count = WidgetBuilder::CreateText(&bulb->GetGameObject(), "Count", "3", Style::FONT_DISPLAY * 1.3f,
                                            Style::TEXT_ON_COLOR, CENTER, {220, 200});
  count->wrap = false;
  UIText* body = WidgetBuilder::CreateText(c, "Body",
                                           "A hint zooms in on a spot still to paint in the colour you picked.",
                                           Style::FONT_BODY, Style::TEXT_SECONDARY, TOP, {780, 200}, {0, -480});
  body->lineSpacing = 1.1f;
  // Behind the video control: seen only while no video is ready.
  UIText* waiting = WidgetBuilder::CreateText(c, "Waiting", "Finding a video for you\u2026", Style::FONT_CAPTION,
                                              Style::TEXT_SECONDARY, BOTTOM, {700, 60}, {0, 272});
  waiting->wrap = false;
  Button* video = WidgetBuilder::CreateButton(c, "VideoBtn", "Watch a video  +1", Style::SUCCESS, BOTTOM,
                                              {700, Style::BUTTON_HEIGHT}, {0, 230});
  video->onClick.Bind([](Component& sender) {
    if (auto* s = sender.GetGameObject().GetComponentInParent<ShopUI>()) s->ShowRewardedVideo();
  });
  // Has the same size and place as the video button and is created after it, so it would cover
  // that one if both were active.
  Button* free = WidgetBuilder::CreateButton(c, "FreeBtn", "Take a free hint", Style::PRIMARY, BOTTOM,
                                             {700, Style::BUTTON_HEIGHT}, {0, 230});
  free->onClick.Bind([](Component& sender) {
    if (auto* s = sender.GetGameObject().GetComponentInParent<ShopUI>()) s->TakeFreeHint();
  });
  Button* done = WidgetBuilder::CreateButton(c, "CloseBtn", "Not now", Style::SURFACE_MUTED, BOTTOM, {420, 112},
                                             {0, 40});
  if (GameObject* t = done->GetGameObject().Find("Text")) t->GetComponent<UIText>()->SetColor(Style::TEXT_SECONDARY);
  done->onClick.Bind(close);
  shop->textHints = count;
  shop->rewardedVideo = &video->GetGameObject();
  shop->freeHint = &free->GetGameObject();
  screen->shop = p;
  p->SetActive(false);
}

// Builds the cover shown while the artwork loads and gives the screen its text, spinner and
// progress bar. The CanvasGroup lets a single alpha value fade the cover together with everything
// on it.
void BuildOverlay(GameObject* root, ColoringScreen* screen) {
  UIImage* overlay = WidgetBuilder::CreateImage(root, "Overlay", CENTER, {0, 0}, Style::BACKGROUND);
  overlay->GetRectTransform().Stretch();
  GameObject* o = &overlay->GetGameObject();
  o->AddComponent<CanvasGroup>();
  UIText* title = WidgetBuilder::CreateText(o, "Title", "Huefill", Style::FONT_DISPLAY, Style::PRIMARY_DARK, CENTER,
                                            {900, 140}, {0, 420});
  title->wrap = false;
  GameObject* spinner = Spinner(o);
  UIText* line = WidgetBuilder::CreateText(o, "LoadingText", "Getting your canvas ready\u2026", Style::FONT_BODY,
                                           Style::TEXT_SECONDARY, CENTER, {900, 80}, {0, -70});
  line->wrap = false;
  Slider* slider = WidgetBuilder::CreateSlider(o, "Progress", CENTER, {560, 24}, {0, -170});
  // The slider is used as a display: it takes no input and its handle is hidden. The range is 0 to
  // 1, so filling it from empty in steps of 0.01 per frame takes about 100 frames.
  slider->SetInteractable(false);
  slider->SetRange(0, 1);
  slider->SetValueWithoutNotify(0);
  if (GameObject* handle = slider->GetGameObject().Find("Handle Slide Area")) handle->SetActive(false);
  screen->loadingText = line;
  screen->loadingCircle = spinner->GetComponent<Animator>();
  screen->progressLoading = slider;
}

// Lays out the whole colouring screen from back to front: region arrows, top bar, cards and
// message box, palette bar, hint panel, loading overlay, curtain. Moving a block changes what it
// covers.
void BuildColoringScreen(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  auto* screen = root.AddComponent<ColoringScreen>();
  // The animator has to sit on the root: the clip paths start from its direct children, and the
  // closing event looks for ColoringScreen on this same object.
  root.AddComponent<Animator>(ScreenController());
  GameObject* r = &root;

  // Below the buttons: the arrows towards the last regions of a colour.
  auto* finder = root.AddComponent<RemainingRegions>();
  RectTransform* arrowLayer = WidgetBuilder::CreateRect(r, "RegionArrows", CENTER, {0, 0});
  arrowLayer->Stretch();
  finder->arrowLayer = arrowLayer;
  // The arrows are made in advance, FEW of them, so an arrow's place in the list matches the
  // number in its name.
  for (int i = 0; i < RemainingRegions::FEW; ++i)
    finder->arrows.emplace_back(EdgeArrow(&arrowLayer->GetGameObject(), i));

  RectTransform* top = WidgetBuilder::CreateRect(r, "TopBar", TOP, {0, 220});
  // The anchors span the parent's full width, so the width of 0 means no difference from the
  // parent, while 220 is the actual height.
  top->SetAnchors({0, 1}, {1, 1});
  top->SetSizeDelta({0, 220});
  GameObject* t = &top->GetGameObject();
  Button* back = RoundButton(t, "BackBtn", "\u2039", TOP_LEFT, {MARGIN, -MARGIN});
  back->GetGameObject().Find("Text")->GetComponent<UIText>()->fontSize = 110;
  BindScreen(back, &ColoringScreen::OnBackButtonPress);
  Button* description = RoundButton(t, "DescriptionBtn", "i", TOP_LEFT, {MARGIN + ROUND + Style::SPACE_M, -MARGIN});

  Button* hint = WidgetBuilder::CreateButton(t, "HintBtn", "", Style::ACCENT, TOP_RIGHT, {300, ROUND},
                                             {-MARGIN, -MARGIN});
  hint->GetComponent<UIImage>()->shadow = Style::ShadowCard();
  // This button has two labels whose names differ in case alone: "Text" is the caption and "text"
  // is the number of hints. Mixing them up would overwrite the wrong one.
  if (GameObject* label = hint->GetGameObject().Find("Text")) {
    label->GetComponent<UIText>()->SetText("Hint");
    label->GetComponent<UIText>()->alignment = TextAlign::MiddleLeft;
    // The right margin keeps the caption off the badge, which takes 100 + 16 = 116 units from the
    // right edge, so 8 remain between them.
    label->GetComponent<RectTransform>()->Stretch({40, 0, 124, 0});
  }
  UIImage* badge = WidgetBuilder::CreateImage(&hint->GetGameObject(), "Badge", {1, 0.5f}, {100, 100}, Style::SURFACE,
                                              Style::RADIUS_PILL, {-16, 0});
  badge->raycastTarget = false;
  // The count sits on the badge; SetHintButton finds it by the name "text".
  UIText* count = WidgetBuilder::CreateText(&hint->GetGameObject(), "text", "3", Style::FONT_BUTTON,
                                            Style::Darken(Style::ACCENT, 0.25f), {1, 0.5f}, {100, 100}, {-16, 0});
  count->wrap = false;
  BindScreen(hint, &ColoringScreen::OnHintPress);

  // Occupies the same corner as the hint button, so the two are meant to be shown in turn and not
  // together.
  Button* share = WidgetBuilder::CreateButton(t, "ShareBtn", "Share", Style::SUCCESS, TOP_RIGHT, {270, ROUND},
                                              {-MARGIN, -MARGIN});
  share->GetComponent<UIImage>()->shadow = Style::ShadowCard();

  // Snap to centre: a framing ring with a dot, under the hint button.
  Button* snap = RoundButton(t, "SnapCenterBtn", "", TOP_RIGHT, {-MARGIN, -MARGIN - ROUND - Style::SPACE_M});
  UIImage* ring = WidgetBuilder::CreateImage(&snap->GetGameObject(), "Ring", CENTER, {66, 66}, Style::PRIMARY_DARK,
                                             Style::RADIUS_PILL);
  ring->ringWidth = 8;
  ring->raycastTarget = false;
  UIImage* dot = WidgetBuilder::CreateImage(&snap->GetGameObject(), "Dot", CENTER, {20, 20}, Style::PRIMARY_DARK,
                                            Style::RADIUS_PILL);
  dot->raycastTarget = false;
  BindScreen(snap, &ColoringScreen::OnSnapCenterPress);

  // Sits under the back button, in the same row as the snap button on the other side.
  Button* autoColoring = RoundButton(t, "AutoColoringBtn", "A", TOP_LEFT, {MARGIN, -MARGIN - ROUND - Style::SPACE_M});
  BindScreen(autoColoring, &ColoringScreen::AutoColoring);

  // The congratulation label, on a card of its own.
  UIImage* congratsCard = WidgetBuilder::CreateImage(r, "TextСongratulations", TOP, {760, 150}, Style::PRIMARY,
                                                     Style::RADIUS_PILL, {0, -260});
  congratsCard->shadow = Style::ShadowCard();
  congratsCard->raycastTarget = false;
  // The text component shares an object with the card's image, so switching off the text's own
  // object hides the card as well. The description below is built differently: its text is a
  // child, and its parent panel is what must be switched.
  UIText* congrats = congratsCard->GetGameObject().AddComponent<UIText>();
  congrats->SetText("Well done!");
  congrats->fontSize = Style::FONT_TITLE;
  congrats->SetColor(Style::TEXT_ON_COLOR);
  congrats->wrap = false;
  congratsCard->GetGameObject().SetActive(false);

  UIImage* descriptionPanel = WidgetBuilder::CreatePanel(r, "DescriptionPanel", TOP, {960, 300}, {0, -230});
  UIText* descriptionText = WidgetBuilder::CreateText(&descriptionPanel->GetGameObject(), "TextDescription", "",
                                                      Style::FONT_BODY, Style::TEXT_PRIMARY, CENTER, {880, 240});
  descriptionPanel->GetGameObject().SetActive(false);

  // Below the top buttons, clear of the palette bar (drawn later, and lifted by the banner).
  Button* box = WidgetBuilder::CreateButton(r, "ContextBox", "", Style::TEXT_PRIMARY, TOP, {960, 170}, {0, -230});
  box->GetGameObject().AddComponent<ContextBox>();
  // ContextBox is on the button's own object, so no search through the parents is needed. A tap on
  // the message dismisses it.
  box->onClick.Bind([](Component& sender) {
    if (auto* c = sender.GetGameObject().GetComponent<ContextBox>()) c->HideContextBox();
  });
  UIText* boxText = box->GetGameObject().Find("Text")->GetComponent<UIText>();
  boxText->fontSize = Style::FONT_BODY;
  boxText->wrap = true;

  UIImage* bar = WidgetBuilder::CreateImage(r, "PaletteBar", BOTTOM, {0, PALETTE_HEIGHT}, Style::SURFACE,
                                            Style::RADIUS_LARGE);
  bar->shadow = Style::ShadowDialog();
  RectTransform& barRect = bar->GetRectTransform();
  barRect.SetAnchors({0, 0}, {1, 0});
  // With the pivot on the top edge, the anchored y is the height of that edge above the screen's
  // bottom. Code that lifts the bar or compares taps with it relies on this: at y = 300 the limit
  // for colouring taps is 310.
  barRect.SetPivot({0.5f, 1});
  barRect.SetSizeDelta({0, PALETTE_HEIGHT});
  barRect.SetAnchoredPosition({0, PALETTE_TOP});
  // The margins run left, bottom, right, top. The bottom one is 330 - 300 + 20 = 50: the 30 units
  // below the screen plus 20 of spacing. The strip is left with 330 - 50 - 20 = 260 units of
  // height.
  RectTransform* content = HorizontalStrip(&bar->GetGameObject(), "Scroll",
                                           {0, PALETTE_HEIGHT - PALETTE_TOP + 20, 0, 20});

  // Placed under the root and not in the strip, where it would count as one of the strip's own
  // children.
  GameObject* buttonTemplate = PaletteButtonTemplate(r);

  BuildShop(r, screen);
  BuildOverlay(r, screen);
  // Created last so that it covers everything else when the screen closes, including the hint
  // panel and the loading overlay.
  UIImage* curtain = WidgetBuilder::CreateImage(r, "Curtain", CENTER, {0, 0}, Style::BACKGROUND);
  curtain->GetRectTransform().Stretch();
  curtain->GetGameObject().SetActive(false);

  // The remaining parts are handed over here; the hint panel and the loading widgets were already
  // assigned by BuildShop and BuildOverlay.
  screen->colorContainer = &content->GetGameObject();
  screen->tapContextText = boxText;
  screen->tapContextContainer = &box->GetGameObject();
  screen->snapCenterBtn = snap;
  screen->hintBtn = hint;
  screen->ShareBtn = share;
  screen->DescriptionBtn = description;
  screen->AutoColoringBtn = autoColoring;
  screen->paletteBtnReference = buttonTemplate;
  screen->paletteReference = &barRect;
  // The letter after "Text" is a Cyrillic capital in this field's name and in the object's name
  // above. Typed with a Latin C, neither will match.
  screen->TextСongratulations = congrats;
  screen->TextDescription = descriptionText;
}

// Builds the controls for free colouring: done, redo and undo in the upper right corner, a strip
// for the swatches, and the swatch to copy.
void BuildFreestyleControls(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  auto* controls = root.AddComponent<FreestyleColoringScreen>();
  GameObject* r = &root;
  Button* done = WidgetBuilder::CreateButton(r, "Ready", "Done", Style::SUCCESS, TOP_RIGHT, {230, ROUND},
                                             {-MARGIN, -MARGIN});
  done->GetComponent<UIImage>()->shadow = Style::ShadowCard();
  // The row is laid out from the right edge inwards: each offset adds the widths and gaps of the
  // buttons already placed, so the 230 here must follow the width of the done button.
  Button* redo = RoundButton(r, "Redo", "\u21B7", TOP_RIGHT, {-MARGIN - 230 - Style::SPACE_M, -MARGIN});
  Button* undo = RoundButton(r, "Undo", "\u21B6", TOP_RIGHT, {-MARGIN - 230 - 2 * Style::SPACE_M - ROUND, -MARGIN});
  controls->undo = undo;
  controls->redo = redo;
  controls->ready = done;

  // The swatch strip, moved into the palette bar by the colouring screen.
  RectTransform* strip = WidgetBuilder::CreateRect(r, "Colors", TOP, {0, PALETTE_TOP - 40});
  // Hangs from the top edge of its parent at full width, so it fits itself to the palette bar once
  // moved there. Its height of 300 - 40 = 260 equals that of the strip for the numbered colours.
  strip->SetAnchors({0, 1}, {1, 1});
  strip->SetPivot({0.5f, 1});
  strip->SetSizeDelta({0, PALETTE_TOP - 40});
  strip->SetAnchoredPosition({0, 0});
  auto* colors = strip->GetGameObject().AddComponent<FreestyleColors>();
  RectTransform* content = HorizontalStrip(&strip->GetGameObject(), "Scroll", {0, 0, 0, 0});

  UIImage* swatch = WidgetBuilder::CreateImage(r, "SwatchTemplate", CENTER, {150, 150}, Style::PRIMARY,
                                               Style::RADIUS_PILL);
  swatch->shadow = Style::ShadowSoft();
  swatch->GetGameObject().AddComponent<FreeColor>();
  // The selection mark is a ring wider than the swatch: it covers radii 83 to 92 around a disc of
  // radius 75, which leaves a gap of 8.
  UIImage* mark = WidgetBuilder::CreateImage(&swatch->GetGameObject(), "active", CENTER, {184, 184},
                                             Style::TEXT_PRIMARY, Style::RADIUS_PILL);
  mark->ringWidth = 9;
  mark->raycastTarget = false;
  swatch->GetGameObject().GetComponent<FreeColor>()->active = mark;
  swatch->GetGameObject().SetActive(false);
  // FreestyleColors gets the model and the place for its copies separately, because the swatch
  // template lies outside the strip.
  colors->colorTemplate = &swatch->GetGameObject();
  colors->parent = &content->GetGameObject();
}

}  // namespace

// Passes on the builder functions under their paths, so it has to run before either layout is
// requested. The freestyle path comes from the constant in ColoringScreen, which keeps both sides
// in step.
void RegisterColoringScreenTemplates() {
  Templates::Register("Prefabs/UI/Screens/ColoringScreen", BuildColoringScreen);
  Templates::Register(ColoringScreen::FREESTYLE_TEMPLATE, BuildFreestyleControls);
}
