/*
 * Keeps the start screen behind its siblings, turns a back press on the last stack entry into a
 * quit request, and leaves for the library through SceneSwitcher.
 */
#include "ui/StartScreen.h"

#include "ui/SceneNames.h"
#include "ui/SceneSwitcher.h"
#include "ui/UIScreenManager.h"

using namespace platform;

void StartScreen::Show() {
  AScreen::Show();
  GetGameObject().SetAsFirstSibling();
}

void StartScreen::OnBack() {
  AScreen::OnBack();
  UIScreenManager* screens = UIScreenManager::Instance();
  if (!screens || screens->screenStacks.size() != 1) return;
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void StartScreen::OnStartPress() { SceneSwitcher::Instance()->FadeOutToScene(SceneNames::MAIN); }
