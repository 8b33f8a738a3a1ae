/*
 * Sends the undo, redo and done controls to SVGManager and the colouring screen; buttons and
 * keyboard shortcuts end in the same methods.
 */
#include "coloring_ui/FreestyleColoringScreen.h"

#include "coloring_ui/ColoringScreen.h"
#include "engine/SVGManager.h"
#include "platform/input/Input.h"
#include "ui/UIScreenManager.h"

using namespace platform;

void FreestyleColoringScreen::Start() {
  Ref<FreestyleColoringScreen> self(this);
  auto bind = [&](const Ref<Button>& button, void (FreestyleColoringScreen::*action)()) {
    if (Button* b = button.Get())
      b->onClick.Add([self, action] {
        // The Ref is tested at each press, so a button that outlives this component does nothing.
        if (self) (self.Get()->*action)();
      });
  };
  bind(undo, &FreestyleColoringScreen::OnUndo);
  bind(redo, &FreestyleColoringScreen::OnRedo);
  bind(ready, &FreestyleColoringScreen::OnReady);
}

void FreestyleColoringScreen::Update() {
  if (Input::GetKeyDown("ctrl+z")) OnUndo();
  if (Input::GetKeyDown("ctrl+y") || Input::GetKeyDown("ctrl+shift+z")) OnRedo();
}

void FreestyleColoringScreen::OnUndo() { SVGManager::Instance()->Undo(); }
void FreestyleColoringScreen::OnRedo() { SVGManager::Instance()->Redo(); }

void FreestyleColoringScreen::OnReady() {
  UIScreenManager* manager = UIScreenManager::Instance();
  // Without a screen manager, or when the lookup yields no ColoringScreen, the press has no
  // effect.
  if (auto* screen = manager ? dynamic_cast<ColoringScreen*>(manager->GetActiveScreen("ColoringScreen")) : nullptr)
    screen->OnBackButtonPress();
}
