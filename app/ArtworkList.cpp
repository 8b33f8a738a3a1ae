/*
 * Prints the library as a table, one row per ".svg" file. The category names come from the folders
 * or from Categories.json, are narrowed to one on request, and give a sorted list of files.
 * Several threads then read and describe these files into a vector of rows, and printing starts
 * after they have all been joined. A row keeps the index of its file, so the output order does not
 * depend on which thread finishes first.
 */
#include "app/ArtworkList.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "artwork/ArtworkReader.h"
#include "platform/io/Resources.h"

using namespace platform;

namespace app {

namespace {

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct Row {
  std::string id, category;
  int regions = 0, colours = 0;
  bool readable = true;
};

// Expects a name ending in ".svg", as PrintArtworkList filters for: "cat.svg" gives the id "cat".
// An artwork that is missing or read with an error still yields a row, marked unreadable, so that
// it shows up in the table.
Row Describe(const std::string& category, const std::string& file) {
  Row row{file.substr(0, file.size() - 4), category};
  const std::optional<std::string> text = Resources::ReadText("Artworks/" + category + "/" + file);
  const artwork::ReadArtwork art = text ? artwork::ReadCompiledArtwork(*text, row.id) : artwork::ReadArtwork{};
  row.readable = text && art.error.empty();
  row.colours = static_cast<int>(art.palette.size());
  // Regions with a negative colorId are left out of the count.
  row.regions = static_cast<int>(std::count_if(art.regions.begin(), art.regions.end(),
                                               [](const artwork::ReadRegion& r) { return r.colorId >= 0; }));
  return row;
}

}  // namespace

std::vector<std::string> LibraryCategories() {
  std::vector<std::string> categories = Resources::List("Artworks");
  categories.erase(std::remove_if(categories.begin(), categories.end(),
                                  [](const std::string& c) { return c.find('.') != std::string::npos; }),
                   categories.end());
  if (std::optional<std::string> list = Resources::ReadText("Artworks/Categories.json")) {
    auto json = nlohmann::json::parse(*list, nullptr, false);
    if (!json.is_discarded() && json.contains("Categories") && json["Categories"].is_array()) {
      // The file's list replaces the folders even when it holds no usable name; the result is then
      // empty and PrintArtworkList reports no library.
      categories.clear();
      // Entry 0 ("All") lists every category and has no folder of its own.
      for (const auto& c : json["Categories"])
        if (c.is_string() && c.get<std::string>() != "All") categories.push_back(c.get<std::string>());
    }
  }
  return categories;
}

int PrintArtworkList(const std::string& category, std::FILE* out) {
  std::vector<std::string> categories = LibraryCategories();
  if (categories.empty()) {
    std::fprintf(stderr, "huefill: no artwork library in %s; build the 'content' target or pass --resources DIR\n",
                 Resources::Root().c_str());
    return 1;
  }
  if (!category.empty()) {
    auto it = std::find_if(categories.begin(), categories.end(),
                           [&](const std::string& c) { return Lower(c) == Lower(category); });
    if (it == categories.end()) {
      std::string known;
      for (const std::string& c : categories) known += (known.empty() ? "" : ", ") + c;
      std::fprintf(stderr, "huefill: no category '%s' in the library (categories: %s)\n", category.c_str(),
                   known.c_str());
      return 1;
    }
    // The braces copy the string before the assignment replaces the vector that `it` points into.
    // The name keeps the library's own spelling, which the folder path needs.
    categories = {*it};
  }
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& c : categories) {
    std::vector<std::string> names = Resources::List("Artworks/" + c);
    std::sort(names.begin(), names.end());
    for (const std::string& f : names)
      if (f.ends_with(".svg")) files.emplace_back(c, f);
  }
  // Reading every artwork one after the other would keep the player waiting.
  std::vector<Row> rows(files.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of 1.
  std::vector<std::thread> workers(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
  for (std::thread& w : workers)
    w = std::thread([&] {
      // The atomic increment hands each index to one worker, so no two threads write the same row,
      // and `rows` must not be resized while they run.
      for (size_t i; (i = next++) < files.size();) rows[i] = Describe(files[i].first, files[i].second);
    });
  for (std::thread& w : workers) w.join();
  std::fprintf(out, "%-32s %-20s %8s %8s\n", "ID", "CATEGORY", "REGIONS", "COLOURS");
  for (const Row& row : rows) {
    if (row.readable)
      std::fprintf(out, "%-32s %-20s %8d %8d\n", row.id.c_str(), row.category.c_str(), row.regions, row.colours);
    else std::fprintf(out, "%-32s %-20s %8s %8s\n", row.id.c_str(), row.category.c_str(), "?", "?");
  }
  std::fprintf(out, "%zu artworks; colour one with: huefill --artwork ID\n", rows.size());
  return 0;
}

}  // namespace app
