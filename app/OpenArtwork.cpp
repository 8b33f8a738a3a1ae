/*
 * Turns what the command line named into an artwork and opens it through the gallery. Resolving
 * comes first and needs no gallery: it yields either a complete record read from a file or the id
 * of a library artwork. Opening comes later, once a gallery exists, and makes sure the gallery
 * owns a record before selecting it.
 */
#include "app/OpenArtwork.h"

#include <filesystem>
#include <optional>

#include "app/CompiledDrawingCache.h"
#include "app/GalleryCategories.h"
#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkFormat.h"
#include "library/FileArtworkId.h"
#include "library/GalleryManager.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace app {

namespace {

// Only the start of a file is looked at: a drawing names its svg element near the top.
bool LooksLikeSvg(const std::string& text) { return text.substr(0, 4096).find("<svg") != std::string::npos; }

// The cache is asked before the drawing is parsed, so a hit skips both the convention check and
// the compile. A failure logs one line and gives nothing.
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
  record.id = FileArtworkId(file.stem().string(), record.svgData);
  // Part of the cache key beside the text, so the same drawing can have one entry for each value.
  const bool special = artwork::IsSpecialId(record.id);
  if (std::optional<std::string> cached = CompiledDrawingCache::Find(record.svgData, special)) {
    record.svgData = std::move(*cached);
    return record;
  }
  // A copy, because a compile replaces `record.svgData` below while the cache entry must still be
  // stored under the original text.
  const std::string drawing = record.svgData;
  // One parse serves the check and the compile.
  const platform::VectorScene scene = platform::ParseSvg(drawing);
  if (!artwork::FollowsConventions(drawing, scene, record.id)) {
    artwork::CompileOptions options;
    options.id = record.id;
    options.looks = false;  // the game plays the artwork; the pictures of its looks are the content build's
    artwork::CompileResult compiled = artwork::CompileArtwork(scene, options);
    if (!compiled.Ok()) {
      Log::Error("Cannot open " + file.string() + ": " + compiled.error);
      return std::nullopt;
    }
    record.svgData = std::move(compiled.svg);
  }
  // Reached for a drawing that already follows the conventions too; it is then stored as its own
  // result, and the next start skips the check.
  CompiledDrawingCache::Store(drawing, special, record.svgData);
  return record;
}

// "noto_balloon.svg" gives "noto_balloon"; a bare ".svg" has nothing before the ending and is
// returned unchanged.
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
      // A folder inside a category also exists as a resource, so directories are ruled out. The
      // error code keeps the test from throwing.
      if (Resources::Exists(path) && !std::filesystem::is_directory(Resources::Root() / path, error)) return path;
    }
  return std::nullopt;
}

}  // namespace

// main runs this through std::async while the window is being created, so it keeps to files,
// resources and the log.
std::optional<StartArtwork> ResolveStartArtwork(const std::string& idOrFile, bool freestyle) {
  StartArtwork start;
  start.freestyle = freestyle;
  std::error_code error;
  // A file on disk wins over a library id of the same name, and a file that is refused does not
  // fall back to the library.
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
  // Starts at 1: the first category is not looked up as a folder, and a list of one or none gives
  // false.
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
