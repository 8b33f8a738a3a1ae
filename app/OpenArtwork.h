#pragma once
// "--open": straight into the colouring scene with one artwork.
#include <string>

namespace platform {
class Engine;
}

namespace app {

/// Sets up what the splash scene would (widgets, the persistent gallery and advertising
/// managers, the player data, the colouring screen's templates and scene) and opens the
/// artwork: an id of the built-in library ("noto_balloon" or "noto_balloon.svg"), or an SVG
/// file, compiled on the fly when it does not follow the artwork conventions. False, with
/// one log line, when the artwork cannot be found or read.
bool OpenArtwork(platform::Engine& engine, const std::string& idOrFile, bool freestyle);

}  // namespace app
