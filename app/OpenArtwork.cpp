#include "app/OpenArtwork.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "coloring_ui/ColoringSceneBuilder.h"
#include "coloring_ui/ColoringScreenTemplates.h"
#include "coloring_ui/AdManager.h"
#include "coloring_ui/GameColoringHost.h"
#include "coloring_ui/PlayerData.h"
#include "library/GalleryManager.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"
#include "platform/widgets/Widgets.h"
#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"

using namespace platform;

namespace app {

namespace {

/// A file name made of the stem: letters, digits, '_' and '-' kept, the rest '_'.
std::string IdFromStem(const std::string& stem) {
  std::string id;
  for (char c : stem) id += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  return id.empty() ? std::string("artwork") : id;
}

std::optional<HDWallpaper> FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  HDWallpaper record;
  record.id = IdFromStem(file.stem().string());
  record.svgData = text.str();
  if (!artwork::CheckArtwork(record.svgData, record.id).empty()) {
    artwork::CompileOptions options;
    options.id = record.id;
    artwork::CompileResult compiled = artwork::CompileArtwork(record.svgData, options);
    if (!compiled.Ok()) {
      Log::Error("Cannot open " + file.string() + ": " + compiled.error);
      return std::nullopt;
    }
    record.svgData = std::move(compiled.svg);
  }
  return record;
}

std::optional<HDWallpaper> FromLibrary(const std::string& name) {
  const std::string stem = name.size() > 4 && name.ends_with(".svg") ? name.substr(0, name.size() - 4) : name;
  for (const std::string& category : Resources::List("Artworks")) {
    for (const std::string& candidate : {stem + ".svg", stem}) {
      const std::string path = "Artworks/" + category + "/" + candidate;
      if (!Resources::Exists(path) || std::filesystem::is_directory(Resources::Root() / path)) continue;
      std::optional<std::string> text = Resources::ReadText(path);
      if (!text) continue;
      HDWallpaper record;
      record.id = stem;
      record.svgData = std::move(*text);
      return record;
    }
  }
  return std::nullopt;
}

// The first artwork of the library in category order, for a start without a choice.
std::optional<HDWallpaper> FirstOfLibrary() {
  std::vector<std::string> categories = Resources::List("Artworks");
  if (std::optional<std::string> list = Resources::ReadText("Artworks/Categories.json")) {
    auto json = nlohmann::json::parse(*list, nullptr, false);
    if (!json.is_discarded() && json.contains("Categories") && json["Categories"].is_array()) {
      categories.clear();
      // Entry 0 ("All") lists every category and has no folder of its own.
      for (const auto& c : json["Categories"])
        if (c.is_string() && c.get<std::string>() != "All") categories.push_back(c.get<std::string>());
    }
  }
  for (const std::string& category : categories)
    for (const std::string& name : Resources::List("Artworks/" + category))
      if (name.ends_with(".svg")) return FromLibrary(name);
  return std::nullopt;
}

}  // namespace

bool OpenArtwork(Engine& engine, const std::string& idOrFile, bool freestyle) {
  std::error_code error;
  std::optional<HDWallpaper> record = idOrFile.empty()                                ? FirstOfLibrary()
                                      : std::filesystem::is_regular_file(idOrFile, error) ? FromFile(idOrFile)
                                                                                          : FromLibrary(idOrFile);
  if (!record) {
    if (!idOrFile.empty()) Log::Error("Could not find file at " + idOrFile);
    return false;
  }
  UiSystem::Attach(engine);
  RegisterColoringScreenTemplates();
  RegisterColoringScene(std::make_shared<GameColoringHost>());
  PlayerData::LoadPlayerData();
  AdManager::Instance();
  GalleryManager* gallery = GalleryManager::Instance();
  if (freestyle)
    gallery->SetFreestyleState();
  else
    gallery->SetBasicState();
  gallery->SetSVGString(gallery->Adopt(std::move(*record)));
  return true;
}

}  // namespace app
