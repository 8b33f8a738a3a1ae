#pragma once
// Opening a web or mail address with the desktop's handler.
#include <string_view>

namespace platform {

/// Starts `xdg-open url` directly (no shell) and does not wait for it. Only http, https
/// and mailto addresses are handed on; anything else is refused (logged) so that no local
/// file or program is opened. False when refused or when the handler could not start.
bool OpenUrlWithDesktop(std::string_view url);

}  // namespace platform
