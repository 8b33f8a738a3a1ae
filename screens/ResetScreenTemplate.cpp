/*
 * Builds the widget tree of the artwork actions screen in code and registers it as a template.
 * BuildResetScreen creates the root with its ResetScreen component first, then the title bar,
 * picture card, action buttons, toast and confirmation box, storing in the component's fields the
 * parts it changes later. Buttons are tied to ResetScreen methods through Bind, which finds the
 * screen at click time. Vertical places are counted down from the top edge, so negative offsets go
 * lower and each row is derived from the heights above it.
 */
#include "screens/ResetScreenTemplate.h"

#include <memory>
#include <string>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "screens/ResetScreen.h"
#include "ui/UIAnimations.h"

using namespace platform;

namespace {

constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f};
constexpr float TITLE_BAR = 210;
constexpr float PICTURE = 880;
// Two HALF buttons and the 40 between them are as wide as one WIDE button: 430 + 40 + 430 = 900.
constexpr float WIDE = 900, HALF = 430;

// The target is searched for upwards from the clicked button and is not captured, so a button must
// stay below the object that carries T; elsewhere its click does nothing.
template <class T>
void Bind(Button* button, void (T::*action)()) {
  button->onClick.Bind([action](Component& sender) {
    if (auto* target = sender.GetGameObject().GetComponentInParent<T>()) (target->*action)();
  });
}

Button* Action(GameObject* parent, const std::string& name, const std::string& label, const Color& fill, Vec2 size,
               Vec2 offset, void (ResetScreen::*action)(), bool darkLabel = false) {
  Button* button = WidgetBuilder::CreateButton(parent, name, label, fill, TOP, size, offset);
  // With the pivot on the top edge, the offset tells where the button's top lies, whatever its
  // height.
  button->GetComponent<RectTransform>()->SetPivot(TOP);
  if (darkLabel)
    if (GameObject* text = button->GetGameObject().Find("Text"))
      text->GetComponent<UIText>()->SetColor(Style::TEXT_PRIMARY);
  Bind(button, action);
  return button;
}

/// Appears popping in (its default state); "Disapear" shrinks and fades it, then hides it.
std::shared_ptr<const AnimatorController> ConfirmationController() {
  auto disappear = std::make_shared<AnimationClip>(ResetScreen::DISAPEAR);
  const float t = UIAnimations::PANEL_DISAPPEAR_SECONDS;
  disappear->AddTrack(AnimationTrack("", AnimatedProperty::Alpha).Key(0, 1.0f).Key(t, 0.0f, Ease::InQuad));
  // The track finds the box by the names "Content" and "Box" given in BuildConfirmation; renaming
  // either there means changing both clips here.
  disappear->AddTrack(
      AnimationTrack("Content/Box", AnimatedProperty::LocalScale).Key(0, 1.0f).Key(t, 0.8f, Ease::InBack));
  // The clip itself switches the panel off at its end; OnConfirm and CancelConfirm only start it.
  disappear->AddTrack(AnimationTrack("", AnimatedProperty::Active).Key(0, 1.0f).Key(t, 0.0f));
  disappear->SetLength(t);
  auto appear = std::make_shared<AnimationClip>("Appear");
  const float a = UIAnimations::PANEL_APPEAR_SECONDS;
  appear->AddTrack(AnimationTrack("", AnimatedProperty::Alpha).Key(0, 0.0f).Key(a, 1.0f, Ease::OutQuad));
  appear->AddTrack(
      AnimationTrack("Content/Box", AnimatedProperty::LocalScale).Key(0, 0.8f).Key(a, 1.0f, Ease::OutBack));
  appear->SetLength(a);
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayer& layer = controller->AddLayer();
  layer.AddState("Appear", appear);
  layer.AddState("Shown");
  layer.AddState(ResetScreen::DISAPEAR, disappear);
  // After appearing, the box rests in "Shown", which has no clip, until the closing state is
  // played by name. No transition leads out of that state; ShowConfirmation switches the panel off
  // and on to begin again.
  layer.AddExitTransition("Appear", "Shown");
  return controller;
}

void BuildConfirmation(GameObject& root, ResetScreen& screen) {
  RectTransform* panel = WidgetBuilder::CreateStretched(&root, "ConfirmationPanel");
  GameObject* p = &panel->GetGameObject();
  p->AddComponent<CanvasGroup>();
  // The panel's first child is the box's content: the scrim and the box over it.
  GameObject* content = &WidgetBuilder::CreateStretched(p, "Content")->GetGameObject();
  UIImage* scrim = WidgetBuilder::CreateImage(content, "Scrim", CENTER, {0, 0}, Style::SCRIM);
  scrim->GetRectTransform().Stretch();
  UIImage* box = WidgetBuilder::CreatePanel(content, "Box", CENTER, {900, 560});
  box->shadow = Style::ShadowDialog();
  GameObject* b = &box->GetGameObject();
  // The question and the confirm button start without words, because ShowConfirmation writes them
  // for a restart or a delete.
  UIText* question = WidgetBuilder::CreateText(b, "Question", "", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP,
                                               {800, 140}, {0, -90});
  question->wrap = false;
  // The two buttons are 380 wide with centres at 200 and -200, so they reach from 10 to 390 on
  // each side: a gap of 20 between them and 60 to the edges of the 900 wide box.
  Button* confirm = WidgetBuilder::CreateButton(b, "Confirm", "", Style::DANGER, BOTTOM, {380, Style::BUTTON_HEIGHT},
                                                {200, 70});
  Bind(confirm, &ResetScreen::OnConfirm);
  Button* cancel = WidgetBuilder::CreateButton(b, "Cancel", "Cancel", Style::SURFACE_MUTED, BOTTOM,
                                               {380, Style::BUTTON_HEIGHT}, {-200, 70});
  if (GameObject* text = cancel->GetGameObject().Find("Text"))
    text->GetComponent<UIText>()->SetColor(Style::TEXT_PRIMARY);
  Bind(cancel, &ResetScreen::CancelConfirm);
  screen.textLabel = question;
  if (GameObject* text = confirm->GetGameObject().Find("Text")) screen.textButton = text->GetComponent<UIText>();
  screen.СonfirmationPanel = p->AddComponent<Animator>(ConfirmationController());
  // Hidden until ShowConfirmation activates it, so the box does not appear together with the
  // screen.
  p->SetActive(false);
}

void BuildResetScreen(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<UIImage>()->SetColor(Style::BACKGROUND);
  auto* screen = root.AddComponent<ResetScreen>();

  RectTransform* main = WidgetBuilder::CreateStretched(&root, "MainPanel");
  GameObject* m = &main->GetGameObject();
  screen->mainPanel = m;

  UIImage* bar = WidgetBuilder::CreateImage(m, "TitleBar", TOP, {0, TITLE_BAR}, Style::SURFACE);
  RectTransform& barRect = bar->GetRectTransform();
  // Anchored to both upper corners with a width delta of 0, the bar follows the screen's width and
  // stays 210 high.
  barRect.SetAnchors({0, 1}, {1, 1});
  barRect.SetPivot({0.5f, 1});
  barRect.SetSizeDelta({0, TITLE_BAR});
  barRect.SetAnchoredPosition({0, 0});
  bar->shadow = Style::ShadowSoft();
  Button* back = WidgetBuilder::CreateButton(&bar->GetGameObject(), "Back", "\u2039", Style::SURFACE, LEFT,
                                             {Style::TOUCH_TARGET, Style::TOUCH_TARGET},
                                             {Style::SPACE_L + Style::TOUCH_TARGET / 2, 0});
  // The offset includes half the button's width, so with a centred pivot the left edge lies
  // exactly SPACE_L from the bar's edge.
  back->GetComponent<RectTransform>()->SetPivot(CENTER);
  back->GetComponent<UIImage>()->shadow = Style::ShadowSoft();
  if (GameObject* text = back->GetGameObject().Find("Text")) {
    auto* glyph = text->GetComponent<UIText>();
    glyph->SetColor(Style::TEXT_PRIMARY);
    glyph->fontSize = Style::FONT_DISPLAY;
  }
  Bind(back, &ResetScreen::OnBack);
  UIText* title = WidgetBuilder::CreateText(&bar->GetGameObject(), "Title", "Your artwork", Style::FONT_TITLE,
                                            Style::TEXT_PRIMARY, CENTER, {640, 100});
  title->wrap = false;

  // The card starts 60 below the title bar, at -270, and is 940 square, which leaves a border of
  // 30 around the 880 picture.
  UIImage* card = WidgetBuilder::CreatePanel(m, "Card", TOP, {PICTURE + 60, PICTURE + 60}, {0, -TITLE_BAR - 60});
  card->GetRectTransform().SetPivot(TOP);
  card->cornerRadius = Style::RADIUS_LARGE;
  card->shadow = Style::ShadowCard();
  UIImage* picture = WidgetBuilder::CreateImage(&card->GetGameObject(), "Picture", CENTER, {PICTURE, PICTURE},
                                                Style::SURFACE_MUTED, Style::RADIUS_MEDIUM);
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  screen->rawImage = picture;

  // This comes to -210 - 880 - 180 = -1270. The card ends at -270 - 940 = -1210, so the first row
  // of buttons starts 60 below it.
  const float actionsTop = -TITLE_BAR - PICTURE - 180;
  // The continue and share panels fill the same area and their buttons share one row; Setup shows
  // one and hides the other.
  RectTransform* cont = WidgetBuilder::CreateStretched(m, "ContinuePanel");
  Action(&cont->GetGameObject(), "Continue", "Continue", Style::PRIMARY, {WIDE, Style::BUTTON_HEIGHT}, {0, actionsTop},
         &ResetScreen::OnContinuePress);
  screen->ContinuePanel = &cont->GetGameObject();
  RectTransform* share = WidgetBuilder::CreateStretched(m, "SharePanel");
  // A centre at -(215 + 20) = -235 puts the button between -450 and -20, and its neighbour mirrors
  // it.
  Action(&share->GetGameObject(), "Share", "Share", Style::SUCCESS, {HALF, Style::BUTTON_HEIGHT},
         {-(HALF / 2 + 20), actionsTop}, &ResetScreen::OnSharePress);
  Action(&share->GetGameObject(), "SaveReplay", "Save replay", Style::PRIMARY, {HALF, Style::BUTTON_HEIGHT},
         {HALF / 2 + 20, actionsTop}, &ResetScreen::OnSaveReplayPress);
  screen->SharePanel = &share->GetGameObject();
  const float secondRow = actionsTop - Style::BUTTON_HEIGHT - 40;
  // Restart and Delete hang on the main panel itself, so they are offered for unfinished and
  // finished artworks alike.
  Action(m, "Restart", "Restart", Style::PRIMARY_LIGHT, {HALF, Style::BUTTON_HEIGHT}, {-(HALF / 2 + 20), secondRow},
         &ResetScreen::OnRestartPress, true);
  Action(m, "Delete", "Delete", Style::SURFACE_MUTED, {HALF, Style::BUTTON_HEIGHT}, {HALF / 2 + 20, secondRow},
         &ResetScreen::OnDeletePress, true);

  // The toast is a child of the root and starts hidden; ShowToast fills it and switches it on.
  UIText* toast = WidgetBuilder::CreateText(&root, "Toast", "", Style::FONT_CAPTION, Style::TEXT_SECONDARY, BOTTOM,
                                            {1000, 120}, {0, 60});
  toast->wrap = true;
  toast->raycastTarget = false;
  toast->GetGameObject().SetActive(false);
  screen->toast = toast;

  // Built last, so the confirmation's scrim and box lie over the main panel and the toast.
  BuildConfirmation(root, *screen);
}

}  // namespace

// This only hands over the builder under its name, so it has to run before a screen is made from
// that template.
void RegisterResetScreenTemplate() { Templates::Register("Prefabs/UI/Screens/ResetScreen", BuildResetScreen); }
