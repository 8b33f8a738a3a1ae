#pragma once
// The index of the built-in library, in its categories file beside the category names:
// {"Categories": [...], "Artworks": {"<category>": [{"id", "tier", "regions", "colours"}, ...]}},
// each category's artworks listed from easy to hard. Libraries built before the index have
// only the names; they read as an empty index.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

struct IndexEntry {
  std::string id;
  std::string tier;  ///< "easy", "medium", "hard" or "expert"
  int regions = 0;   ///< regions to colour
  int colours = 0;   ///< palette colours
};

/// Category name to its artworks in the order the gallery lists them. Entries without a text
/// id are skipped; a text that is no JSON object, or has no index, gives an empty map.
std::map<std::string, std::vector<IndexEntry>> ReadLibraryIndex(std::string_view categoriesJson);

}  // namespace artwork
