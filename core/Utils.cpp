/*
 * Reads colours and view boxes out of text, and loads, saves and deletes progress files in the
 * data folder. Loading sorts failures into two kinds: a file with unusable contents is moved aside
 * so that a new one can be written, while one that cannot be read or moved is put on a list for
 * the session. Saving consults that list and leaves such files alone, so a file should be loaded
 * before it is saved. Deleting or reloading a file takes it off the list.
 */
#include "core/Utils.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/ProgressFile.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"

namespace SVG {
namespace {
using platform::Log;

// Accepts one leading plus, which from_chars does not take, and refuses trailing characters,
// infinities and NaN.
bool ParseFloat(std::string_view text, float& value) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Progress files that exist but could not be read this session. They are never written over:
// the artwork plays from the record in memory. Each maps to whether its refusal was logged.
std::map<std::string, bool>& KeptFiles() {
  static std::map<std::string, bool> kept;
  return kept;
}

// A path already listed keeps its logged flag, because emplace does not replace an entry.
void Keep(const std::filesystem::path& path) { KeptFiles().emplace(path.string(), false); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

platform::Color Utils::GetColorFromHex(std::string_view hexCode) {
  // Wraps to a huge number for an empty text, which does no harm because the next line tests for
  // empty before the count is used.
  const size_t digits = hexCode.size() - 1;
  bool valid = !hexCode.empty() && hexCode[0] == '#' && (digits == 3 || digits == 4 || digits == 6 || digits == 8);
  for (size_t i = 1; valid && i < hexCode.size(); ++i) valid = HexDigit(hexCode[i]) >= 0;
  if (!valid) {
    Log::Warning("Not an HTML colour: \"" + std::string(hexCode.substr(0, 16)) + "\"");
    return platform::Color::Black();
  }
  uint8_t channel[4] = {0, 0, 0, 255};
  const bool shortForm = digits <= 4;
  for (size_t c = 0; c < digits / (shortForm ? 1 : 2); ++c) {
    // A single digit is doubled by multiplying by 17: F becomes 255 and 8 becomes 136, the same as
    // "88".
    channel[c] = shortForm ? uint8_t(HexDigit(hexCode[1 + c]) * 17)
                           : uint8_t(HexDigit(hexCode[1 + 2 * c]) * 16 + HexDigit(hexCode[2 + 2 * c]));
  }
  return platform::Color32(channel[0], channel[1], channel[2], channel[3]);
}

platform::Color Utils::GetAntonymColor(platform::Color baseColor) {
  return {1 - baseColor.r, 1 - baseColor.g, 1 - baseColor.b, 1};
}

platform::Vec3 Utils::GetMidPoint(platform::Vec3 pos1, platform::Vec3 pos2) {
  platform::Vec3 d = pos2 - pos1;
  const float length = glm::length(d);
  // Points that nearly coincide have no direction, so the offset becomes zero and the plain
  // midpoint is returned instead of a division by zero.
  d = length > 0.00001f ? d / length : platform::Vec3(0);
  // The cross product moves the midpoint sideways, by at most one unit. From (0,0,0) to (0,2,0)
  // the result is (0,1,-1); a line along the x axis is not shifted at all.
  return (pos1 + pos2) * 0.5f + glm::cross(d, platform::Vec3(1, 0, 0));
}

platform::Rect Utils::GetViewBox(std::string_view svgData) {
  constexpr std::string_view KEY = "viewBox=";
  size_t at = svgData.find(KEY);
  float numbers[4];
  bool valid = at != std::string_view::npos;
  if (valid) at += KEY.size() + 1;  // the character after the opening quote
  for (int i = 0; valid && i < 4; ++i) {
    // The first three numbers end at a space and the last at the closing double quote. Two spaces
    // in a row leave an empty number, which ParseFloat refuses.
    const size_t end = at <= svgData.size() ? svgData.find(i < 3 ? ' ' : '"', at) : std::string_view::npos;
    valid = end != std::string_view::npos && ParseFloat(svgData.substr(at, end - at), numbers[i]);
    at = end + 1;
  }
  if (!valid) {
    Log::Warning("The SVG text has no viewBox of four numbers separated by single spaces");
    return {};
  }
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool Utils::FileExist(const std::string& file) {
  const auto path = platform::DataFolder::FilePath(file);
  std::error_code ec;
  return path && std::filesystem::exists(*path, ec);
}

bool Utils::DeleteSave(const std::string& file) {
  const auto path = platform::DataFolder::FilePath(file);
  if (!path) return false;
  std::error_code ec;
  const bool removed = std::filesystem::remove(*path, ec);
  if (ec) Log::Error("Could not delete " + path->string() + ": " + ec.message());
  // With the file gone there is nothing left to protect, so later saves to this path may write
  // again.
  if (removed && !ec) KeptFiles().erase(path->string());
  return removed && !ec;
}

bool Utils::IsSaveRefused(const std::string& file) {
  const auto path = platform::DataFolder::FilePath(file);
  return path && KeptFiles().contains(path->string());
}

template <>
void Utils::SerializeAndSave<PlayerArtworkData>(const PlayerArtworkData& toSerialize, const std::string& file) {
  const auto path = platform::DataFolder::FilePath(file);
  if (!path) return;
  // Looked up before anything is encoded or written. The stored flag limits the error to one log
  // entry, however often the game saves.
  if (auto kept = KeptFiles().find(path->string()); kept != KeptFiles().end()) {
    if (!kept->second)
      Log::Error("Did not save progress to " + path->string() +
                 ": the file there could not be read and is kept as it is; progress on this artwork is not saved");
    kept->second = true;
    return;
  }
  std::string reason;
  if (!ProgressFile::CanEncode(toSerialize, reason)) {
    Log::Error("Did not write " + path->string() + ": " + reason);
    return;
  }
  platform::AtomicFile::Write(*path, ProgressFile::Encode(toSerialize));
}

template <>
PlayerArtworkData Utils::DeserializeAndLoad<PlayerArtworkData>(const std::string& file) {
  const auto path = platform::DataFolder::FilePath(file);
  if (!path) return {};
  // Each load judges the file afresh, so one that has become readable can be saved to again.
  KeptFiles().erase(path->string());
  std::error_code ec;
  // Does not follow links, so even a link with a missing target is seen as a link and not as a
  // missing file.
  const auto status = std::filesystem::symlink_status(*path, ec);
  // Tested before the error code, which may be set for a missing file as well. A missing file is
  // the normal case of a new artwork and is not put on the list.
  if (status.type() == std::filesystem::file_type::not_found) {
    Log::Warning("Could not find file at " + path->string());
    return {};
  }
  std::string reason;
  bool tooLarge = false;
  std::optional<std::string> bytes;
  if (ec) {
    reason = "it cannot be examined: " + ec.message();
  } else if (status.type() == std::filesystem::file_type::symlink) {
    reason = "it is a symbolic link";  // never followed out of the data folder, never replaced
  } else {
    bytes = ProgressFile::ReadBytes(*path, reason, tooLarge);
  }
  if (!bytes && !tooLarge) {
    // The file may be fine and only out of reach for now: leave it, and never write over it.
    Keep(*path);
    Log::Error("Could not read progress file " + path->string() + ": " + reason +
               "; left it as it is, and progress on this artwork will not be saved");
    return {};
  }
  // Skipped for an oversized file, whose reason from ReadBytes is then still the one logged below.
  if (bytes) {
    if (auto record = ProgressFile::Decode(*bytes, reason)) return *record;
  }
  // Once the bad file is out of the way the path is free and progress can be saved. If the move
  // fails, the path is listed so that a save cannot overwrite the file.
  const auto aside = platform::MoveAside(*path, ec);
  if (!aside) Keep(*path);
  Log::Error("Could not read progress file " + path->string() + ": " + reason +
             (aside
                  ? "; moved it to " + aside->filename().string()
                  : "; could not move it aside (" + ec.message() + "), so progress on this artwork will not be saved"));
  return {};
}

}  // namespace SVG
