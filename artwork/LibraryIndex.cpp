/*
 * Reads the artwork lists from the categories JSON, skipping unusable entries and leaving defaults
 * for unusable fields, so one bad item doesn't lose the rest.
 */
#include "artwork/LibraryIndex.h"

#include <nlohmann/json.hpp>

namespace artwork {

std::map<std::string, std::vector<IndexEntry>> ReadLibraryIndex(std::string_view categoriesJson) {
  std::map<std::string, std::vector<IndexEntry>> index;
  // With exceptions off, malformed text gives a discarded value, which fails the is_object test.
  const auto json = nlohmann::json::parse(categoriesJson, nullptr, false);
  if (!json.is_object() || !json.contains("Artworks") || !json["Artworks"].is_object()) return index;
  for (const auto& [category, list] : json["Artworks"].items()) {
    if (!list.is_array()) continue;
    // Creates the category even if its list yields no entries.
    std::vector<IndexEntry>& entries = index[category];
    for (const auto& e : list) {
      if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) continue;
      IndexEntry entry;
      entry.id = e["id"].get<std::string>();
      if (e.contains("tier") && e["tier"].is_string()) entry.tier = e["tier"].get<std::string>();
      // A fraction such as 12.5 is no integer and leaves 0.
      if (e.contains("regions") && e["regions"].is_number_integer()) entry.regions = e["regions"].get<int>();
      if (e.contains("colours") && e["colours"].is_number_integer()) entry.colours = e["colours"].get<int>();
      entries.push_back(std::move(entry));
    }
  }
  return index;
}

}  // namespace artwork
