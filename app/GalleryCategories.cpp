/*
 * Produces the category names for the built-in library, taking them from the categories file when
 * it yields at least one string and from the folders otherwise.
 */
#include "app/GalleryCategories.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Core.h"
#include "platform/io/IO.h"

using namespace platform;

namespace app {

std::vector<std::string> GalleryCategories() {
  if (Resources::Exists(CATEGORIES_FILE)) {
    std::optional<std::string> text = Resources::ReadText(CATEGORIES_FILE);
    // With exceptions off, bad JSON gives a discarded value, which is no object, so `names` stays
    // empty and the folders are used.
    auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    std::vector<std::string> names;
    if (json.is_object() && json.contains("Categories") && json["Categories"].is_array())
      for (const auto& entry : json["Categories"])
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    if (!names.empty()) return names;
    Log::Warning(std::string("GalleryCategories: ") + CATEGORIES_FILE +
                 " holds no category names; the folders are used");
  }
  std::vector<std::string> names{"All"};
  for (const std::string& entry : Resources::List("Artworks")) {
    std::error_code error;
    // The directory test keeps plain files such as Categories.json out.
    if (std::filesystem::is_directory(Resources::Root() / "Artworks" / entry, error)) names.push_back(entry);
  }
  return names;
}

}  // namespace app
