#pragma once
// The advertising identifiers fixed when the game is built (cmake -DHUEFILL_AD_...).
#include <string_view>

namespace AdIdentifiers {
/// Given to the advertising network at initialisation.
std::string_view ApplicationId();
std::string_view BannerUnitId();
std::string_view InterstitialUnitId();
std::string_view RewardedUnitId();
}  // namespace AdIdentifiers
