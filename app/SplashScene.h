#pragma once
// The first scene: the persistent managers, the fade between scenes, the splash overlay.
#include <optional>

#include "app/OpenArtwork.h"

namespace app {

/// Registers "Splash": the scene switcher with its fade, the global scene manager, the
/// advert manager and the player data, the scene's screen manager, the splash overlay and
/// the gallery manager, whose creation loads the library and fades to "Main". With `start`
/// that artwork is opened for colouring instead.
void RegisterSplashScene(std::optional<StartArtwork> start);

}  // namespace app
