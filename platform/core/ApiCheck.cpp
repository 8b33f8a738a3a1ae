#include "platform/core/ApiCheck.h"

#include <cassert>
#include <string>

#include "platform/core/Log.h"

namespace platform {

bool ApiCheck(bool ok, std::string_view what, std::source_location where) {
  if (ok) return true;
  std::string_view file = where.file_name();
  if (size_t at = file.rfind("platform/"); at != std::string_view::npos) file.remove_prefix(at);
  Log::Error(std::string(what) + " (" + std::string(file) + ":" + std::to_string(where.line()) + ")");
  assert(!"API misuse; see the log line above");
  return false;
}

}  // namespace platform
