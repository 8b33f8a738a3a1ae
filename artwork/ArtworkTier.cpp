/*
 * Grades an artwork by its region count and smallest region, and names the grade.
 */
#include "artwork/ArtworkTier.h"

#include <algorithm>

namespace artwork {

Tier TierOf(int regions, double smallestRadius) {
  int tier = 0;
  while (tier < 3 && regions >= TIER_MIN_REGIONS[tier + 1]) ++tier;
  // 350 regions with radius 2.5 go from hard to expert; expert stays expert.
  if (smallestRadius < SMALL_REGION_RADIUS) tier = std::min(tier + 1, 3);
  return static_cast<Tier>(tier);
}

std::string_view TierName(Tier tier) {
  static constexpr std::string_view NAMES[] = {"easy", "medium", "hard", "expert"};
  return NAMES[static_cast<int>(tier)];
}

}  // namespace artwork
