#pragma once
// Keeping a damaged file instead of deleting it.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// ".corrupt-<UTC timestamp>" for the present second, e.g. ".corrupt-20240131T235959Z".
std::string CorruptSuffix();

/// Renames `path` to "<path>.corrupt-<UTC timestamp>" (e.g. ".corrupt-20240131T235959Z", with
/// "-2", "-3"... when taken). Returns the new path, or nothing with `error` set. Logs nothing.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::error_code& error);

}  // namespace platform
