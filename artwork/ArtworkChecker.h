#pragma once
// Validates an artwork against the document conventions the game relies on.
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

/// Upper bounds the library holds to: a palette bar of at most this many colours, at most
/// this many regions.
inline constexpr int MAX_PALETTE = 60;
inline constexpr int MAX_REGIONS = 5000;

/// One line per problem, empty for a sound artwork. `id` is the artwork's id (its file name
/// without extension): an id containing "_special" must carry the picture line.
std::vector<std::string> CheckArtwork(std::string_view svgText, const std::string& id);

}  // namespace artwork
