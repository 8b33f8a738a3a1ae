#pragma once
// "--artwork": straight into the colouring scene with one artwork of the library or a drawing
// of one's own.
#include <string>

namespace platform {
class Engine;
}

namespace app {

/// Sets up what the splash scene would (widgets, the persistent gallery and advertising
/// managers, the player data, the colouring screen's templates and scene) and opens the
/// artwork: an id of the built-in library ("noto_balloon" or "noto_balloon.svg"), or an SVG
/// file, compiled on the fly when it does not follow the artwork conventions (its id is its
/// name, '~' and a hash of its text, never a library id); empty opens the
/// library's first artwork. False, with one log line, when the artwork cannot be found or
/// read (without a line when `idOrFile` is empty and there is no library).
bool OpenArtwork(platform::Engine& engine, const std::string& idOrFile, bool freestyle);

}  // namespace app
