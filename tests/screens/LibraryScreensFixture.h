#pragma once
// The library's screens as the main scene lays them out, for the screen tests.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "screens/LibraryScreenTemplates.h"
#include "ui/PopupTemplates.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

namespace screens_test {

/// Registers the library's screen and popup templates and makes the user-interface canvas
/// with a screen manager that opens on the gallery (shown from the next frame on).
inline UIScreenManager* CreateLibraryScreens() {
  RegisterLibraryScreenTemplates();
  RegisterPopupTemplates();
  platform::GameObject* canvas = &platform::WidgetBuilder::CreateCanvas("UICanvas")->GetGameObject();
  auto* screens = platform::GameObject::Create("UIScreenManager")->AddComponent<UIScreenManager>();
  screens->uiRoot = canvas;
  screens->firstScreen = ScreenNames::GALLERY_SCREEN;
  return screens;
}

}  // namespace screens_test
