#pragma once
// Builds the built-in library into a resources folder: our generated artworks and the
// emoji packs, compiled, checked and given their uncoloured previews, plus the categories
// list, the swatch palettes file and the credits. Unchanged artworks come from a cache.
#include <filesystem>
#include <string>

namespace content {

struct LibraryBuildOptions {
  std::filesystem::path resources;  ///< output: resources/Artworks/<category>/...
  std::filesystem::path packs;      ///< node_modules folder of the packs; may be missing
  std::filesystem::path clipart;    ///< svg folder of the openclipart-svg package; may be missing
  std::filesystem::path cache;      ///< compiled artworks and previews by input hash
  std::filesystem::path source;     ///< content/ source folder (palettes file, credits)
  std::filesystem::path tool;       ///< huefill-tool, whose "svg render" draws the previews
  int jobs = 4;
};

/// Returns the process exit code: 0 when the library was written.
int BuildLibrary(const LibraryBuildOptions& options);

}  // namespace content
