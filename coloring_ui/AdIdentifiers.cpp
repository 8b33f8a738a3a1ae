/*
 * Hands out the advertising identifiers that the build defines as macros, so callers need not know
 * the macro names.
 */
#include "coloring_ui/AdIdentifiers.h"

namespace AdIdentifiers {
std::string_view ApplicationId() { return HUEFILL_AD_APP_ID; }
std::string_view BannerUnitId() { return HUEFILL_AD_BANNER_ID; }
std::string_view InterstitialUnitId() { return HUEFILL_AD_INTERSTITIAL_ID; }
std::string_view RewardedUnitId() { return HUEFILL_AD_REWARDED_ID; }
}  // namespace AdIdentifiers
