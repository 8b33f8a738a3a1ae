#pragma once
// The game's private, persistent data folder and the checked file names inside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
 public:
  /// Folder given on the command line (`--data-dir`); an empty path goes back to the
  /// environment. Forgets the folder resolved so far.
  static void SetOverride(const std::filesystem::path& folder);

  /// The folder: the override, else $HUEFILL_DATA_DIR, else $XDG_DATA_HOME/huefill, else
  /// ~/.local/share/huefill. Created on first use; a folder that cannot be made is logged
  /// once and still returned, so later writes fail and log on their own.
  static std::filesystem::path Path();

  /// The folder that Path() would use, without creating anything.
  static std::filesystem::path Resolve();

  /// Whether Path() is a folder in which files can be created (made when missing). False, with
  /// `reason` set to one short phrase ("it is not a folder"...), when it is not.
  static bool CheckUsable(std::string& reason);

  /// True for a plain file name that stays inside a folder: not empty, not "." or "..",
  /// no '/', '\\' or NUL.
  static bool IsSafeFileName(std::string_view name);

  /// Path() / name, or nothing (with one log line) when the name is not safe.
  static std::optional<std::filesystem::path> FilePath(std::string_view name);
};

}  // namespace platform
