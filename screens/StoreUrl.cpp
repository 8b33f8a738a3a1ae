/*
 * Builds the address anew on each call from two build settings.
 */
#include "screens/StoreUrl.h"

#include "core/BuildSettings.h"

std::string StoreUrl() {
  return std::string(BuildSettings::StoreAddress()) + "?id=" + std::string(BuildSettings::ApplicationId());
}
