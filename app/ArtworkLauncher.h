#pragma once
// Opens one artwork straight in the colouring scene: the game's start until the library
// screens exist, and the way to try an artwork file of one's own.
#include <string>

namespace app {

/// Makes `artwork` the current artwork and asks for the "Coloring" scene. `artwork` is a
/// path to an SVG file, an artwork id of the built-in library ("mandala_01"), or empty for
/// the first artwork of the library. Returns false (after one line on standard error) when
/// nothing could be found or read.
bool LaunchArtwork(const std::string& artwork, bool freestyle);

}  // namespace app
