#pragma once
// The bytes of a progress file: an MS-NRBF record stream whose root object is one string, the
// XML text of a PlayerArtworkData record.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/PlayerArtworkData.h"

class ProgressFile {
 public:
  /// Longest XML text a file may hold; longer lengths are refused before anything is allocated.
  static constexpr size_t MAX_TEXT_LENGTH = 16u << 20;

  /// The XML text of the record, lines joined by a line feed, no final line feed.
  static std::string ToXml(const PlayerArtworkData& record);

  /// The whole file: stream header, the string record holding ToXml(record), end record.
  static std::string Encode(const PlayerArtworkData& record);

  /// Whether every text of the record can be written as XML and read back unchanged (no control
  /// characters other than tab, line feed and carriage return). Sets `reason` when not.
  static bool CanEncode(const PlayerArtworkData& record, std::string& reason);

  /// Reads a whole file's bytes. Nothing, with `reason` set, when the stream or its XML text is
  /// not a progress record; the reason is one short phrase, e.g. "cut short in the text".
  static std::optional<PlayerArtworkData> Decode(std::string_view bytes, std::string& reason);

  /// Parses the XML text alone. Missing elements keep their new-record values.
  static std::optional<PlayerArtworkData> FromXml(std::string_view text, std::string& reason);

  /// Reads a file's bytes, refusing one longer than any progress file can be and anything that
  /// is not a regular file (never waiting on a FIFO). Sets `reason` and `tooLarge` when it cannot.
  static std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string& reason, bool& tooLarge);
};
