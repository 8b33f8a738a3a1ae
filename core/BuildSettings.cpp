/*
 * Hands the values compiled in through the HUEFILL_ macros to callers as views, without copying
 * them.
 */
#include "core/BuildSettings.h"

namespace BuildSettings {
std::string_view Version() { return HUEFILL_VERSION; }
std::string_view ApplicationId() { return HUEFILL_APP_ID; }
std::string_view SupportEmail() { return HUEFILL_SUPPORT_EMAIL; }
std::string_view StoreAddress() { return HUEFILL_STORE_URL; }
}  // namespace BuildSettings
