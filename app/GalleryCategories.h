#pragma once
// The category list of the built-in library, from its categories file.
#include <string>
#include <vector>

namespace app {

/// Resource path of the categories file: {"Categories": ["All", "Animals", ...]}.
inline constexpr const char* CATEGORIES_FILE = "Artworks/Categories.json";

/// The names of the categories file, entry 0 the all-artworks category. Without a readable
/// file (logged when it exists but is not a list of names): "All" followed by the folders
/// under "Artworks/" in byte order.
std::vector<std::string> GalleryCategories();

}  // namespace app
