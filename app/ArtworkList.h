#pragma once
// "--list": the built-in library's artworks, printed for the player who wants to pick one.
#include <cstdio>
#include <string>
#include <vector>

namespace app {

/// The library's category folders in the order of Categories.json (without "All"), or the
/// folders as found when that file is missing or unreadable.
std::vector<std::string> LibraryCategories();

/// Prints one line per library artwork (of `category` only, matched without regard to case,
/// when it is not empty): id, category, regions to colour and palette colours. Returns the
/// exit status: 1, with one line on standard error, for an unknown category or no library.
int PrintArtworkList(const std::string& category, std::FILE* out);

}  // namespace app
