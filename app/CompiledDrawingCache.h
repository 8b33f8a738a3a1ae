#pragma once
// Drawings opened from a file, kept in the data folder as the artwork text they play as, by a
// hash of the drawing's text: a drawing is checked (and compiled when it needs it) once, and
// every later open of the same text reads the result back. A drawing opened under a special
// id is checked by other rules, so it has an entry of its own.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class CompiledDrawingCache {
 public:
  /// 64-bit FNV-1a of the text: the same on every build and machine.
  static uint64_t Hash(std::string_view text);

  /// The entry of a drawing: "compiled-<16 hex digits of its hash>[_special].svg" in the data
  /// folder.
  static std::filesystem::path EntryPath(std::string_view drawing, bool special);

  /// The artwork text stored for the drawing, or nothing when there is no usable entry. An
  /// entry that is damaged, belongs to another text or is not a regular file is ignored with
  /// one log line (Store then replaces it).
  static std::optional<std::string> Find(std::string_view drawing, bool special);

  /// Stores the artwork text the drawing plays as (the drawing itself when it needs no
  /// compiling), written atomically without waiting for the disk. False, logged by the writer, when it cannot be
  /// written: the drawing still opens, and is compiled again next time. An entry that is not a regular file (a link, a
  /// folder) is left as it is, with no line: Find has said so.
  static bool Store(std::string_view drawing, bool special, std::string_view artwork);
};

}  // namespace app
