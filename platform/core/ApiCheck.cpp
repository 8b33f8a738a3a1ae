/*
 * Logs a failed check with its call site, then asserts.
 */
#include "platform/core/ApiCheck.h"

#include <cassert>
#include <string>

#include "platform/core/Log.h"

namespace platform {

bool ApiCheck(bool ok, std::string_view what, const char* file, int line) {
  if (ok) return true;
  std::string_view shown = file ? file : "";
  // Cuts the build machine's directories: "/src/platform/core/A.cpp" is shown as
  // "platform/core/A.cpp".
  if (size_t at = shown.rfind("platform/"); at != std::string_view::npos) shown.remove_prefix(at);
  Log::Error(std::string(what) + " (" + std::string(shown) + ":" + std::to_string(line) + ")");
  assert(!"API misuse; see the log line above");
  return false;
}

}  // namespace platform
