#pragma once
// Artworks taken from installed drawing packs (the emoji set from npm, the clip-art
// collection from Debian), ready for the library build to compile, check and preview.
#include <filesystem>
#include <string>
#include <vector>

#include "artwork/ArtworkCompiler.h"

namespace content {

struct PackArtwork {
  std::string id;
  std::string category;
  std::string svg;  ///< the drawing as the pack gives it
  /// What it shows, for keeping one artwork per subject; empty: the words of the id after its pack prefix.
  std::string subject;
  artwork::CompileOptions options;
  /// Fewer numbered regions than this: too plain to colour, left out.
  int minLabelled = 12;
  /// Turns `svg` into the drawing to compile (run in the build's workers); none: compile as given.
  std::string (*prepare)(const std::string& svg, const std::string& id) = nullptr;
};

/// Microsoft's Fluent Emoji Flat icons (MIT) from an "@iconify-json/fluent-emoji-flat" folder:
/// one of each subject (no skin-tone variants; gender and direction variants of people share a
/// subject), by the set's own categories.
std::vector<PackArtwork> FluentEmojiArtworks(const std::filesystem::path& packRoot);

/// The hand-picked public-domain drawings of the Open Clip Art Library listed in
/// `list` (lines "folder/file.svg<TAB>Category"), read from `clipartRoot`; missing files are skipped.
std::vector<PackArtwork> ClipartArtworks(const std::filesystem::path& clipartRoot, const std::filesystem::path& list);

}  // namespace content
