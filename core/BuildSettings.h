#pragma once
// Values fixed when the game is built (cmake -D...), never stored or typed by the player.
#include <string_view>

namespace BuildSettings {
/// Version of the game, e.g. "0.1.0".
std::string_view Version();
/// Application identifier, used for the store page and the share sheet.
std::string_view ApplicationId();
/// Address that the contact and suggestion links write to.
std::string_view SupportEmail();
/// The store's page address of an application, without its "?id=" part.
std::string_view StoreAddress();
}  // namespace BuildSettings
