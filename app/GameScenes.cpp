/*
 * Registers everything the game's scenes need, in one call: the widget system is attached to the
 * engine first, then the screen templates, then the scenes. Nothing is loaded here; the caller
 * loads a scene afterwards.
 */
#include "app/GameScenes.h"

#include "app/MainScene.h"
#include "app/SplashScene.h"
#include "app/StartScreenTemplate.h"
#include "coloring_ui/ColoringSceneBuilder.h"
#include "coloring_ui/ColoringScreenTemplates.h"
#include "coloring_ui/GameColoringHost.h"
#include "platform/widgets/Widgets.h"
#include "screens/LibraryScreenTemplates.h"
#include "ui/PopupTemplates.h"

using namespace platform;

namespace app {

void RegisterGameScenes(Engine& engine, std::optional<StartArtwork> start) {
  UiSystem::Attach(engine);
  RegisterColoringScreenTemplates();
  RegisterStartScreenTemplate();
  RegisterLibraryScreenTemplates();
  RegisterPopupTemplates();
  RegisterColoringScene(std::make_shared<GameColoringHost>());
  RegisterMainScene();
  // `start` is moved away here, so it must stay the last use.
  RegisterSplashScene(std::move(start));
}

}  // namespace app
