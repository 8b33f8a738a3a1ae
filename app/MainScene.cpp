/*
 * Describes how the library scene is put together and registers that description under its name.
 * The builder runs when the scene is loaded, not at registration, and makes a camera, a canvas and
 * a screen manager that works on that canvas.
 */
#include "app/MainScene.h"

#include "library/WaterMark.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/services/Services.h"
#include "platform/widgets/Widgets.h"
#include "ui/SceneNames.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace app {

namespace {
void BuildMainScene(Scene&) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->isMain = true;
  camera->backgroundColor = Style::BACKGROUND;
  // Made before the screen manager, which takes this object as its root.
  GameObject* uiCanvas = &WidgetBuilder::CreateCanvas("UICanvas")->GetGameObject();
  auto* screens = GameObject::Create("UIScreenManager")->AddComponent<UIScreenManager>();
  screens->uiRoot = uiCanvas;
  screens->firstScreen = ScreenNames::GALLERY_SCREEN;
  WaterMark::Create(ShareSheet::ShareFile);
}
}  // namespace

void RegisterMainScene() { SceneManager::Register(SceneNames::MAIN, BuildMainScene); }

}  // namespace app
