#pragma once
// Keeping a damaged file instead of deleting it.
#include <filesystem>
#include <optional>

namespace platform {

/// Renames `path` to "<path>.corrupt-<UTC timestamp>" (e.g. ".corrupt-20240131T235959Z", with
/// "-2", "-3"... when taken). Returns the new path, or nothing with `error` set. Logs nothing.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::error_code& error);

}  // namespace platform
