/*
 * Turns the caller's word into the current artwork and asks for the "Coloring" scene. The word is
 * tried as a file path first and then as an id in the built-in library. Either way the id and SVG
 * text land in one static record, which the callbacks set on ColoringNeighbours hand out by
 * pointer. When neither source yields text, the function returns before it touches the callbacks
 * or the scene.
 */
#include "app/ArtworkLauncher.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ColoringSceneBuilder.h"
#include "core/HDWallpaper.h"
#include "engine/ColoringNeighbours.h"
#include "platform/core/Core.h"
#include "platform/io/Resources.h"

namespace app {
namespace {

// The one artwork record of a launched visit; it lives for the run, as library records do.
HDWallpaper& LaunchedArtwork() {
  static HDWallpaper artwork;
  return artwork;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Categories in library order, without "All".
std::vector<std::string> LibraryCategories() {
  std::vector<std::string> out;
  auto text = platform::Resources::ReadText("Artworks/Categories.json");
  if (!text) return out;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.contains("Categories") || !json["Categories"].is_array()) return out;
  for (const auto& c : json["Categories"])
    if (c.is_string() && c.get<std::string>() != "All") out.push_back(c.get<std::string>());
  return out;
}

// Finds a built-in artwork by id (or the first one when `id` is empty).
bool FindInLibrary(const std::string& id, HDWallpaper& out) {
  for (const std::string& category : LibraryCategories()) {
    for (const std::string& name : platform::Resources::List("Artworks/" + category)) {
      // The length test comes first so that size() - 4 cannot wrap; "a.svg" is the shortest name
      // that passes.
      if (name.size() < 5 || name.substr(name.size() - 4) != ".svg") continue;
      std::string stem = name.substr(0, name.size() - 4);
      if (!id.empty() && stem != id) continue;
      auto text = platform::Resources::ReadText("Artworks/" + category + "/" + name);
      // An unreadable entry is passed over, and `out` is written on success alone, so a failed
      // search leaves the record as it was.
      if (!text) continue;
      out.id = stem;
      out.svgData = std::move(*text);
      return true;
    }
  }
  return false;
}

}  // namespace

bool LaunchArtwork(const std::string& artwork, bool freestyle) {
  HDWallpaper& record = LaunchedArtwork();
  const std::filesystem::path path(artwork);
  std::error_code ec;
  // The error_code overload answers false instead of throwing, so "mandala_01" goes on to the
  // library unless a file of that name exists relative to the working directory.
  if (!artwork.empty() && std::filesystem::is_regular_file(path, ec)) {
    if (!ReadFile(path, record.svgData)) {
      std::fprintf(stderr, "huefill: cannot read %s\n", artwork.c_str());
      return false;
    }
    record.id = path.stem().string();
  } else if (!FindInLibrary(artwork, record)) {
    if (artwork.empty())
      std::fprintf(stderr, "huefill: the artwork library is missing (looked in %s); build it with the "
                           "'content' target or pass --resources DIR\n", platform::Resources::Root().c_str());
    else
      std::fprintf(stderr, "huefill: no artwork file or library artwork named '%s'\n", artwork.c_str());
    return false;
  }
  // The callback outlives this call, which the static record allows; `freestyle` below is captured
  // by value for the same reason.
  ColoringNeighbours::currentSVG = [] { return &LaunchedArtwork(); };
  ColoringNeighbours::currentState = [freestyle] { return freestyle ? eState::Freestyle : eState::Basic; };
  RegisterColoringScene();
  platform::SceneManager::LoadScene("Coloring");
  return true;
}

}  // namespace app
