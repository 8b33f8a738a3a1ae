#pragma once
// "--artwork": an artwork of the library or a drawing of one's own, opened for colouring
// right after the splash.
#include <optional>
#include <string>

#include "core/HDWallpaper.h"

class GalleryManager;

namespace app {

/// What the command line asked to colour first.
struct StartArtwork {
  /// A drawing read (and compiled when needed) from a file; the gallery adopts it.
  std::optional<HDWallpaper> fromFile;
  /// Otherwise the id of a built-in artwork ("noto_balloon").
  std::string libraryId;
  bool freestyle = false;
};

/// An SVG file (compiled on the fly when it does not follow the artwork conventions; its id
/// is its name, '~' and a hash of its text, never a library id) or the
/// id of a built-in artwork ("noto_balloon" or "noto_balloon.svg"). Nothing, with one log
/// line, when the artwork cannot be found or read.
std::optional<StartArtwork> ResolveStartArtwork(const std::string& idOrFile, bool freestyle);

/// Whether the built-in library holds any artwork.
bool LibraryHasArtworks();

/// Selects the mode and opens the artwork through the gallery manager: a library id finds
/// its record, a file becomes a record of its own.
void OpenStartArtwork(GalleryManager& gallery, const StartArtwork& start);

}  // namespace app
