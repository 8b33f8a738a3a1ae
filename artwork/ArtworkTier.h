#pragma once
// The difficulty of an artwork, as the library's index gives it: by the number of regions to
// colour, one step harder when its smallest region needs a close zoom.
#include <string_view>

namespace artwork {

enum class Tier { Easy, Medium, Hard, Expert };

/// Fewest palette regions of each tier: easy from 12 (MIN_LIBRARY_REGIONS), medium from 100,
/// hard from 300, expert from 800.
inline constexpr int TIER_MIN_REGIONS[] = {12, 100, 300, 800};
/// A smallest region whose largest inner circle is below this radius (view-box units) makes
/// the artwork one tier harder.
inline constexpr double SMALL_REGION_RADIUS = 3.0;

/// The tier of an artwork with `regions` palette regions whose smallest holds a circle of
/// `smallestRadius` units.
Tier TierOf(int regions, double smallestRadius);

/// "easy", "medium", "hard" or "expert".
std::string_view TierName(Tier tier);

}  // namespace artwork
