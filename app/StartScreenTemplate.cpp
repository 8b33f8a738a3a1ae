/*
 * Lays out the start screen as a template: a full-size picture, the game's name and one button.
 * The builder hands the button and the picture to the screen component, whose OnStartPress answers
 * the press.
 */
#include "app/StartScreenTemplate.h"

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "ui/StartScreen.h"

using namespace platform;

namespace app {

namespace {
void BuildStartScreen(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  auto* screen = root.AddComponent<StartScreen>();
  UIImage* picture = WidgetBuilder::CreateImage(&root, "Image", {0.5f, 0.5f}, {0, 0}, Style::PRIMARY_LIGHT);
  picture->GetRectTransform().Stretch();
  // The picture fills the screen and must not take touches meant for other widgets.
  picture->raycastTarget = false;
  WidgetBuilder::CreateText(&root, "Title", "Huefill", Style::FONT_DISPLAY * 1.4f, Style::PRIMARY_DARK, {0.5f, 0.5f},
                            {900, 200}, {0, 240});
  Button* start = WidgetBuilder::CreateButton(&root, "btnStart", "Start", Style::PRIMARY, {0.5f, 0.5f},
                                              {560, Style::BUTTON_HEIGHT}, {0, -200});
  // Looks the screen up from the button at each press and does nothing when there is none above
  // it.
  start->onClick.Bind([](Component& sender) {
    if (auto* s = sender.GetGameObject().GetComponentInParent<StartScreen>()) s->OnStartPress();
  });
  screen->btnStart = start;
  screen->image = picture;
}
}  // namespace

void RegisterStartScreenTemplate() { Templates::Register("Prefabs/UI/Screens/StartScreen", BuildStartScreen); }

}  // namespace app
