#pragma once
// The user-interface demonstration scene ("--demo-ui").
namespace platform {
class Engine;
}

namespace app {

/// Name of the demonstration scene.
inline constexpr const char* DEMO_UI_SCENE = "DemoUi";

/// Plugs the widget layer into `engine` and registers the scene DEMO_UI_SCENE: a screen
/// manager with three screens (a home screen with a recycled list of 500 rows, a details
/// screen with intro and outro, a modal settings card with enter and exit clips) that the
/// back key pops one by one, and a confirmation popup.
void RegisterDemoUiScene(platform::Engine& engine);

}  // namespace app
