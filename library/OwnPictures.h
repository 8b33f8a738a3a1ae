#pragma once
// The artworks the player made from pictures of their own: one compiled SVG text each, kept
// in a folder of the private data folder and listed by the gallery as a category of its own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class OwnPictures {
 public:
  /// The gallery category that lists them, after the built-in categories.
  static constexpr const char* CATEGORY = "My pictures";
  /// The folder inside the data folder.
  static constexpr const char* FOLDER = "MyPictures";

  static std::filesystem::path Folder();
  /// The ids kept, newest first (ties by id).
  static std::vector<std::string> List();
  static bool Has(std::string_view id);
  /// The artwork's text; nothing (logged) when it cannot be read.
  static std::optional<std::string> Read(std::string_view id);
  /// Where the text of `id` is kept; nothing (logged) for an id that is not a safe file name.
  static std::optional<std::filesystem::path> PathOf(std::string_view id);
  /// Keeps the text at `file` (from PathOf), atomically: a failed write (logged) leaves
  /// nothing behind. Thread-safe: it touches only that file and its folder.
  static bool Save(const std::filesystem::path& file, std::string_view svg);
  /// Deletes the text; true when it was there and is gone.
  static bool Remove(std::string_view id);
  /// Deletes write leftovers of a run that ended mid-write.
  static void RemoveStaleTemporaries();
};
