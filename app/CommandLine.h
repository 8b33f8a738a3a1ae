#pragma once
// The game binary's options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  std::string dataDir, resources, script, screenshot, svg;
  int width = 540, height = 960;
  bool fullscreen = false, headless = false, help = false;
  /// Show the user-interface demonstration scene instead of the game.
  bool demoUi = false;
  /// Turn every advert off.
  bool noAds = false;
  /// The artwork to colour right after the splash (an SVG file or a library id); empty: the
  /// game starts on the library.
  std::string artwork;
  bool freestyle = false;
  /// Pictures to make into artworks of "My pictures" once the game has started.
  std::vector<std::string> imports;
  /// Print the library's artworks (of `listCategory` when it is not empty) and stop.
  bool list = false;
  std::string listCategory;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
};

/// Parses the words after the program name; on a bad option returns false with `error`
/// set to one line for the user.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::string& error);
/// The --help text.
const char* UsageText();

}  // namespace app
