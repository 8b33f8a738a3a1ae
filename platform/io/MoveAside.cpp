/*
 * Renames a damaged file to a name built from its own path and the present UTC second.
 */
#include "platform/io/MoveAside.h"

#include <ctime>
#include <string>

namespace platform {

std::string CorruptSuffix() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(".corrupt-") + stamp;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::error_code& error) {
  const std::string base = path.string() + CorruptSuffix();
  std::filesystem::path aside = base;
  // Moving the same path aside twice in one second gives the same stamp, and rename would replace
  // the earlier copy: the second gets "-2".
  for (int n = 2; std::filesystem::exists(aside, error) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, error);
  if (error) return std::nullopt;
  return aside;
}

}  // namespace platform
