#pragma once
// Built-in, read-only resources installed beside the game (or given with --resources).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources {
 public:
  /// Sets the root folder (`--resources`); an empty path goes back to "resources/" beside the
  /// executable.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();

  /// Resource paths are relative, "/"-separated ("Artworks/Animals/lion_2"). A path that is
  /// empty, absolute, holds "..", "\\" or NUL, or leads outside the root is refused with a log line.
  static std::optional<std::filesystem::path> Resolve(std::string_view path);

  static bool Exists(std::string_view path);
  /// Whole contents; nothing (logged) when missing or refused.
  static std::optional<std::string> ReadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path);
  /// Names of the files and folders directly inside `folder` ("" is the root), in byte order.
  static std::vector<std::string> List(std::string_view folder);
};

}  // namespace platform
