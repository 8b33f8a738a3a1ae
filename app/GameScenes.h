#pragma once
// Everything the game's three scenes need, registered with the running engine.
#include <optional>

#include "app/OpenArtwork.h"

namespace platform {
class Engine;
}

namespace app {

/// Attaches the widgets, registers the screen templates and the scenes "Splash", "Main" and
/// "Coloring". Loading "Splash" then starts the game; with `start`, on that artwork.
void RegisterGameScenes(platform::Engine& engine, std::optional<StartArtwork> start);

}  // namespace app
