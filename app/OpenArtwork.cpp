#include "app/OpenArtwork.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/CompiledDrawingCache.h"
#include "app/GalleryCategories.h"
#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkFormat.h"
#include "library/GalleryManager.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"

using namespace platform;

namespace app {

namespace {

// Library ids are made of letters, digits, '_' and '-' only, so an id holding this mark
// never names a library artwork, its progress files or its stored text.
constexpr char FILE_ID_MARK = '~';
// Longest stem kept in an id: the id must stay a file name with room for "_freestyle.kov".
constexpr size_t MAX_ID_STEM = 64;

/// The id of a drawing opened from a file: its stem (letters, digits, '_' and '-' kept, the
/// rest '_') and a short hash of its text, so that the same text keeps its progress on every
/// open and a drawing never takes over a library artwork's.
std::string IdFromFile(const std::string& stem, std::string_view text) {
  std::string id;
  for (char c : stem.substr(0, MAX_ID_STEM))
    id += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  if (id.empty()) id = "artwork";
  const uint64_t hash = CompiledDrawingCache::Hash(text);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return id + FILE_ID_MARK + digits;
}

// Only the start of a file is looked at: a drawing names its svg element near the top.
bool LooksLikeSvg(const std::string& text) { return text.substr(0, 4096).find("<svg") != std::string::npos; }

std::optional<HDWallpaper> FromFile(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) {
    Log::Error("Cannot open " + file.string() + ": it cannot be read");
    return std::nullopt;
  }
  HDWallpaper record;
  record.svgData = std::move(*text);
  if (!LooksLikeSvg(record.svgData)) {
    Log::Error("Cannot open " + file.string() + ": it is not an SVG drawing");
    return std::nullopt;
  }
  record.id = IdFromFile(file.stem().string(), record.svgData);
  const bool special = artwork::IsSpecialId(record.id);
  if (std::optional<std::string> cached = CompiledDrawingCache::Find(record.svgData, special)) {
    record.svgData = std::move(*cached);
    return record;
  }
  const std::string drawing = record.svgData;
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
  CompiledDrawingCache::Store(drawing, special, record.svgData);
  return record;
}

std::string LibraryStem(const std::string& name) {
  return name.size() > 4 && name.ends_with(".svg") ? name.substr(0, name.size() - 4) : name;
}

/// The built-in artwork's text resource, searched in every category folder.
std::optional<std::string> LibraryTextPath(const std::string& stem) {
  if (stem.size() > 255) return std::nullopt;  // longer than any file name, so in no library
  for (const std::string& category : Resources::List("Artworks"))
    for (const std::string& candidate : {stem + ".svg", stem}) {
      const std::string path = "Artworks/" + category + "/" + candidate;
      std::error_code error;
      if (Resources::Exists(path) && !std::filesystem::is_directory(Resources::Root() / path, error)) return path;
    }
  return std::nullopt;
}

}  // namespace

std::optional<StartArtwork> ResolveStartArtwork(const std::string& idOrFile, bool freestyle) {
  StartArtwork start;
  start.freestyle = freestyle;
  std::error_code error;
  if (std::filesystem::is_regular_file(idOrFile, error)) {
    start.fromFile = FromFile(idOrFile);
    if (!start.fromFile) return std::nullopt;
    return start;
  }
  start.libraryId = LibraryStem(idOrFile);
  if (start.libraryId.empty() || !LibraryTextPath(start.libraryId)) {
    if (idOrFile.find('/') != std::string::npos) Log::Error("no file '" + idOrFile + "'");
    else Log::Error("no artwork '" + idOrFile + "' in the library (huefill --list shows them)");
    return std::nullopt;
  }
  return start;
}

bool LibraryHasArtworks() {
  const std::vector<std::string> categories = GalleryCategories();
  for (size_t i = 1; i < categories.size(); ++i)
    for (const std::string& name : Resources::List("Artworks/" + categories[i] + "/NonColored"))
      if (!name.empty()) return true;
  return false;
}

void OpenStartArtwork(GalleryManager& gallery, const StartArtwork& start) {
  if (start.freestyle) gallery.SetFreestyleState();
  else gallery.SetBasicState();
  HDWallpaper* record = nullptr;
  if (start.fromFile) {
    record = gallery.Adopt(*start.fromFile);
  } else if (!(record = gallery.FindRecord(start.libraryId))) {
    // An artwork whose folder is not one of the library's categories still opens.
    HDWallpaper outside;
    outside.id = start.libraryId;
    outside.svgResource = LibraryTextPath(start.libraryId).value_or("");
    record = gallery.Adopt(std::move(outside));
  }
  gallery.SetSVGString(record);
}

}  // namespace app
