#pragma once
// The library scene.

namespace app {

/// Registers "Main": a camera, the screen canvas and its screen manager, which shows
/// "GalleryScreen" first.
void RegisterMainScene();

}  // namespace app
