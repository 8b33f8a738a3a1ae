#pragma once
// Finding artworks by what the player types: readable titles from ids, and a match that
// ignores case and accents.
#include <string>
#include <string_view>
#include <vector>

struct HDWallpaper;

namespace artwork_search {

/// Lower case with the accents of Latin letters taken off ("Café" -> "cafe"); other text
/// is kept as it is.
std::string Fold(std::string_view utf8);

/// A readable title from an artwork id: the pack prefix dropped, underscores as spaces,
/// numbers without leading zeros, the first letter capitalised ("noto_teddy_bear" ->
/// "Teddy bear", "mandala_03" -> "Mandala 3").
std::string TitleFromId(std::string_view id);

/// The folder category of a resource path ("Artworks/Food & Drink/x.svg" -> "Food & Drink");
/// empty when the path has none.
std::string CategoryOf(std::string_view resourcePath);

/// Every word of `query` is found in the title or the category words; a blank query
/// matches everything.
bool Matches(std::string_view query, std::string_view title, std::string_view category);

/// The title searched for an artwork.
std::string TitleOf(const HDWallpaper& artwork);

/// The artworks of `all` that match `query`, in their order.
std::vector<HDWallpaper*> Filter(const std::vector<HDWallpaper*>& all, std::string_view query);

}  // namespace artwork_search
