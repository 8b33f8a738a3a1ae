/*
 * Builds a small set of screens out of the widget layer to show lists, buttons, animations and a
 * popup. Registration ties builder functions to template names and a scene name; the scene itself
 * creates just a canvas and a screen manager that is told the template folder and the first
 * screen. Buttons then ask the manager for other screens by name. The names therefore have to
 * agree in three places: the constants, the registered paths and the clicks.
 */
#include "app/DemoUi.h"

#include <string>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/UIAnimations.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace app {
namespace {

// The template folder has no trailing slash; RegisterDemoUiScene adds it, giving
// "Demo/Screens/DemoHome".
constexpr const char* FOLDER = "Demo/Screens";
constexpr const char* HOME = "DemoHome";
constexpr const char* DETAILS = "DemoDetails";
constexpr const char* SETTINGS = "DemoSettings";
constexpr int ROW_COUNT = 500;
constexpr float ROW_HEIGHT = 168;
constexpr float HEADER_HEIGHT = 220;
// Anchors are fractions of the parent with y growing upwards, so an offset from TOP is negative to
// move down and one from BOTTOM is positive to move up.
const Vec2 TOP{0.5f, 1.0f}, CENTER{0.5f, 0.5f}, BOTTOM{0.5f, 0.0f};

void ShowScreen(const char* name) {
  // Without a manager instance the request is dropped.
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->Show(name);
}

void OnClick(Button* button, const char* screenName) {
  // The lambda keeps the pointer and not a copy of the text, so `screenName` must outlive the
  // button. The constants above do, being string literals.
  button->onClick.Bind([screenName](Component&) { ShowScreen(screenName); });
}

void ShowResetPopup() {
  Popup popup;
  popup.title = "Reset all artworks?";
  popup.message = "Every picture starts again from white. This cannot be undone.";
  popup.signType = SignType::Caution;
  // Cancel carries no callback, and Reset just writes a log line, so the demonstration changes no
  // artwork.
  popup.AddAction({"Cancel", ColorCode::CC_GREEN, ActionType::Yes, nullptr});
  popup.AddAction({"Reset", ColorCode::CC_RED, ActionType::Yes, [] { Log::Info("demo: reset confirmed"); }});
  // The popup is moved into the call and must not be used after it.
  PopupManager::Create()->Show(std::move(popup), true);
}

// A full-screen panel: background, header bar with a title, and a canvas group that the
// standard animations fade.
GameObject* ScreenFrame(GameObject& root, const std::string& title, const Color& header) {
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<UIImage>()->SetColor(Style::BACKGROUND);
  UIImage* bar = WidgetBuilder::CreateImage(&root, "Header", TOP, {0, HEADER_HEIGHT}, header);
  // The header was created at a single anchor point. Spreading the anchors over the parent's top
  // edge makes the size delta relative in x, so 0 there means the full width, while y remains the
  // plain height of 220.
  bar->GetRectTransform().SetAnchors({0, 1}, {1, 1});
  bar->GetRectTransform().SetSizeDelta({0, HEADER_HEIGHT});
  bar->shadow = Style::ShadowSoft();
  // The anchor at 0.4 puts the title a little below the bar's middle: 88 units up from the bottom
  // edge instead of 110.
  UIText* text = WidgetBuilder::CreateText(&bar->GetGameObject(), "Title", title, Style::FONT_TITLE,
                                           Style::TEXT_ON_COLOR, {0.5f, 0.4f}, {960, 120});
  text->wrap = false;
  return &bar->GetGameObject();
}

// The home screen fills its recycled list when it is first shown (list callbacks belong
// to an instance, not to its template).
class DemoHomeScreen : public AScreen {
 public:
  DemoHomeScreen() = default;
  DemoHomeScreen(const DemoHomeScreen&) = default;

  void Show() override {
    AScreen::Show();
    ListView* list = GetGameObject().GetComponentInChildren<ListView>(true);
    // Show runs on each visit, so a list that already has its 500 rows is left alone instead of
    // being set up again.
    if (!list || list->RowCount() == ROW_COUNT) return;
    list->InitListView(ROW_COUNT, [](ListView& view, int index) {
      // The name has to match the template that BuildHome adds, and the Find calls below have to
      // match its children.
      GameObject* row = view.NewListViewItem("Row");
      if (!row) return row;
      static const Color SWATCHES[] = {Style::PRIMARY, Style::ACCENT, Style::SUCCESS,
                                       Style::WARNING, Style::DANGER, Style::PRIMARY_DARK};
      // A recycled row still carries the content of its former index, so colour, title and
      // percentage are all set again on each call. Index 7 gives SWATCHES[1], "Artwork 8" and,
      // from 259 % 100, "59% coloured".
      if (auto* swatch = row->Find("Swatch")) swatch->GetComponent<UIImage>()->SetColor(SWATCHES[index % 6]);
      if (auto* label = row->Find("Label"))
        label->GetComponent<UIText>()->SetText("Artwork " + std::to_string(index + 1));
      if (auto* detail = row->Find("Detail"))
        detail->GetComponent<UIText>()->SetText(std::to_string((index * 37) % 100) + "% coloured");
      return row;
    });
  }
};

void BuildHome(GameObject& root) {
  // The screen component goes on here and not in ScreenFrame, because each builder picks its own
  // screen type and settings.
  root.AddComponent<DemoHomeScreen>()->isRootScreen = true;
  ScreenFrame(root, "Huefill UI demo", Style::PRIMARY);

  ListView* list = WidgetBuilder::CreateListView(&root, "List", CENTER, {1000, 1340}, {0, 20});
  list->spacing = Style::SPACE_S;
  list->paddingTop = Style::SPACE_M;
  list->paddingBottom = Style::SPACE_M;
  // The row template is built inside the scroll content, the same parent whose width its stretched
  // anchors refer to.
  GameObject* content = &list->GetComponent<ScrollView>()->content->GetGameObject();
  UIImage* rowCard = WidgetBuilder::CreatePanel(content, "Row", TOP, {960, ROW_HEIGHT});
  rowCard->cornerRadius = Style::RADIUS_MEDIUM;
  rowCard->shadow = Style::ShadowSoft();
  // The list stretches rows across its width; the negative size delta leaves side margins.
  rowCard->GetRectTransform().SetAnchors({0, 1}, {1, 1});
  rowCard->GetRectTransform().SetSizeDelta({-2 * Style::SPACE_M, ROW_HEIGHT});
  GameObject* row = &rowCard->GetGameObject();
  // Swatch, label and detail are anchored to the row's left edge at half height. The offsets 22
  // and -30 place the two text lines above and below that middle line.
  WidgetBuilder::CreateImage(row, "Swatch", {0.0f, 0.5f}, {104, 104}, Style::PRIMARY, Style::RADIUS_PILL, {32, 0});
  UIText* label = WidgetBuilder::CreateText(row, "Label", "", Style::FONT_BODY, Style::TEXT_PRIMARY, {0.0f, 0.5f},
                                            {600, 64}, {168, 22});
  label->alignment = TextAlign::MiddleLeft;
  UIText* detail = WidgetBuilder::CreateText(row, "Detail", "", Style::FONT_CAPTION, Style::TEXT_SECONDARY,
                                             {0.0f, 0.5f}, {600, 48}, {168, -30});
  detail->alignment = TextAlign::MiddleLeft;
  // The template is a pattern and not a row to be seen, so it is switched off before the list gets
  // it.
  row->SetActive(false);
  list->AddRowTemplate(row);

  // Two buttons 460 wide, centred 250 to either side of the middle, cover -480 to -20 and 20 to
  // 480, which leaves a gap of 40 between them.
  Button* next = WidgetBuilder::CreateButton(&root, "Details", "Details", Style::PRIMARY_DARK, BOTTOM,
                                             {460, Style::BUTTON_HEIGHT}, {-250, 110});
  OnClick(next, DETAILS);
  Button* popup = WidgetBuilder::CreateButton(&root, "Popup", "Reset all", Style::DANGER, BOTTOM,
                                              {460, Style::BUTTON_HEIGHT}, {250, 110});
  popup->onClick.Bind([](Component&) { ShowResetPopup(); });
}

void BuildDetails(GameObject& root) {
  root.AddComponent<AScreen>();
  // This screen gets its intro and outro from the shared controller, which fades the canvas group
  // added by ScreenFrame. The settings screen brings clips of its own instead.
  root.AddComponent<Animator>(UIAnimations::ScreenController());
  ScreenFrame(root, "Details", Style::ACCENT);

  UIImage* card = WidgetBuilder::CreatePanel(&root, "Card", CENTER, {940, 900}, {0, 120});
  GameObject* c = &card->GetGameObject();
  WidgetBuilder::CreateText(c, "Heading", "Mandala no. 7", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {840, 110},
                            {0, -70});
  UIText* body = WidgetBuilder::CreateText(c, "Body",
                                           "A screen that slides in with the standard intro and leaves with the "
                                           "outro. Back returns to the list.",
                                           Style::FONT_BODY, Style::TEXT_SECONDARY, TOP, {840, 260}, {0, -250});
  body->alignment = TextAlign::UpperLeft;
  WidgetBuilder::CreateToggle(c, "Music", "Music", {0.5f, 0.0f}, {840, Style::TOUCH_TARGET}, {0, 300})->SetIsOn(true);
  WidgetBuilder::CreateSlider(c, "Volume", {0.5f, 0.0f}, {840, 80}, {0, 150})->SetValue(0.6f);

  Button* next = WidgetBuilder::CreateButton(&root, "Settings", "Settings", Style::PRIMARY, BOTTOM,
                                             {640, Style::BUTTON_HEIGHT}, {0, 110});
  OnClick(next, SETTINGS);
}

void BuildSettings(GameObject& root) {
  auto* screen = root.AddComponent<AScreen>();
  // A modal card has no header bar and lets the scrim colour fill the screen, so the stretch,
  // canvas group and image are added by hand instead of through ScreenFrame.
  screen->isModal = true;
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<UIImage>()->SetColor(Style::SCRIM);

  UIImage* card = WidgetBuilder::CreatePanel(&root, "Card", CENTER, {880, 820});
  GameObject* c = &card->GetGameObject();
  // The clips pop the card, not the backdrop.
  auto appear = std::make_shared<AnimationClip>("SettingsEnter");
  // The scale tracks find their target by the name "Card", so the panel above must keep it.
  // OutBack overshoots: the card grows from 0.8 to slightly more than 1 and then settles at 1.
  appear->AddTrack(AnimationTrack("Card", AnimatedProperty::LocalScale)
                       .Key(0, 0.8f)
                       .Key(UIAnimations::PANEL_APPEAR_SECONDS, 1.0f, Ease::OutBack));
  appear->AddTrack(AnimationTrack("", AnimatedProperty::Alpha).Key(0, 0.0f).Key(0.2f, 1.0f, Ease::OutQuad));
  auto leave = std::make_shared<AnimationClip>("SettingsExit");
  // Both exit tracks end at PANEL_DISAPPEAR_SECONDS, so shrinking and fading finish together.
  // InBack makes the card swell slightly before it shrinks to 0.8.
  leave->AddTrack(AnimationTrack("Card", AnimatedProperty::LocalScale)
                      .Key(0, 1.0f)
                      .Key(UIAnimations::PANEL_DISAPPEAR_SECONDS, 0.8f, Ease::InBack));
  leave->AddTrack(AnimationTrack("", AnimatedProperty::Alpha)
                      .Key(0, 1.0f)
                      .Key(UIAnimations::PANEL_DISAPPEAR_SECONDS, 0.0f, Ease::InQuad));
  screen->enterClip = appear;
  screen->exitClip = leave;

  WidgetBuilder::CreateText(c, "Heading", "Settings", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {780, 110},
                            {0, -60});
  WidgetBuilder::CreateToggle(c, "Effects", "Sound effects", TOP, {780, Style::TOUCH_TARGET}, {0, -220})->SetIsOn(true);
  WidgetBuilder::CreateToggle(c, "Notify", "Notifications", TOP, {780, Style::TOUCH_TARGET}, {0, -380});
  UIText* hint = WidgetBuilder::CreateText(c, "Hint", "Press Escape to go back", Style::FONT_CAPTION,
                                           Style::TEXT_SECONDARY, BOTTOM, {780, 60}, {0, 70});
  hint->wrap = false;
}

void BuildScene(Scene&) {
  Canvas* canvas = WidgetBuilder::CreateCanvas("UICanvas");
  // What a fading screen shows through.
  auto* backdrop = canvas->GetGameObject().AddComponent<UIImage>();
  backdrop->SetColor(Style::BACKGROUND);
  // The backdrop is there for its colour alone and must not catch the pointer input meant for the
  // screens.
  backdrop->raycastTarget = false;
  GameObject* managerObject = GameObject::Create("UIScreenManager");
  auto* manager = managerObject->AddComponent<UIScreenManager>();
  manager->uiRoot = &canvas->GetGameObject();
  // The manager gets the folder and the bare screen name separately; together they must give a
  // path registered below.
  manager->screenTemplateLocation = FOLDER;
  manager->firstScreen = HOME;
}

}  // namespace

void RegisterDemoUiScene(Engine& engine) {
  // The widget layer and the templates are put in place before the scene that relies on them is
  // registered. This function loads nothing: the caller still has to ask for DEMO_UI_SCENE.
  UiSystem::Attach(engine);
  RegisterPopupTemplates();
  const std::string folder = std::string(FOLDER) + "/";
  Templates::Register(folder + HOME, BuildHome);
  Templates::Register(folder + DETAILS, BuildDetails);
  Templates::Register(folder + SETTINGS, BuildSettings);
  SceneManager::Register(DEMO_UI_SCENE, BuildScene);
}

}  // namespace app
