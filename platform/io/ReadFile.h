#pragma once
// Reading a whole file into memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The bytes of the regular file at `path`, or nothing when it is missing, is a folder or
/// another non-regular file, or cannot be opened. Logs nothing: what a missing
/// file means is the caller's to say.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// ReadFile into a byte vector, for binary formats.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace platform
