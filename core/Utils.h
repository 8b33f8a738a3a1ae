#pragma once
// Helpers shared by every subsystem: colours, points, the view box of an artwork, and the
// progress files in the private data folder.
#include <string>
#include <string_view>

#include "core/PlayerArtworkData.h"
#include "platform/core/Core.h"

namespace SVG {

class Utils {
 public:
  /// Tolerance for comparing zoom levels and other world-unit floats.
  static constexpr float EPSILON = 0.001f;

  /// Parses an HTML colour "#RRGGBB" (also "#RGB", "#RGBA", "#RRGGBBAA"); alpha 1 unless given.
  /// Any other text is logged and gives opaque black.
  static platform::Color GetColorFromHex(std::string_view hexCode);

  /// (1 - r, 1 - g, 1 - b, 1): the alpha of the input never shows through.
  static platform::Color GetAntonymColor(platform::Color baseColor);

  /// The midpoint of the two points plus (their direction) x (1, 0, 0); for two points of equal
  /// z only z is offset. Points closer than 0.00001 give the plain midpoint.
  static platform::Vec3 GetMidPoint(platform::Vec3 pos1, platform::Vec3 pos2);

  /// Reads the first viewBox="x y w h" of the text by scanning characters: exactly four numbers
  /// separated by single spaces, decimal point whatever the locale. Anything else is logged and
  /// gives an empty rectangle.
  static platform::Rect GetViewBox(std::string_view svgData);

  /// Whether `file` (a plain name in the data folder, e.g. "lion_2.kov") exists. Names that could
  /// leave the folder are refused with a log line and give false.
  static bool FileExist(const std::string& file);

  /// Deletes the file (ending IsSaveRefused for it); true if it existed and is gone, false if it did not exist, could
  /// not be deleted or has a refused name.
  static bool DeleteSave(const std::string& file);

  /// Replaces the file with the record in the progress file format, atomically: on any failure
  /// (logged) the earlier content stays as it was. A refused name writes nothing, and so does a
  /// file that IsSaveRefused (one log line the first time).
  template <class T>
  static void SerializeAndSave(const T& toSerialize, const std::string& file);

  /// Reads the record from the file. A missing file logs "Could not find file at <path>". A file
  /// whose content is damaged logs one line with the reason and is moved aside to
  /// "<file>.corrupt-<UTC timestamp>". A file that exists but cannot be read (no permission, not a
  /// regular file, a symbolic link) or cannot be moved aside is left as it is, with one log line,
  /// and IsSaveRefused holds for it until it is read again or deleted. All of these, and a refused
  /// name, give a new record.
  template <class T>
  static T DeserializeAndLoad(const std::string& file);

  /// Whether saves to `file` are refused because the last DeserializeAndLoad of it found a file
  /// that could not be read and left it in place: the caller plays on from its record in memory.
  static bool IsSaveRefused(const std::string& file);
};

template <>
void Utils::SerializeAndSave<PlayerArtworkData>(const PlayerArtworkData& toSerialize, const std::string& file);
template <>
PlayerArtworkData Utils::DeserializeAndLoad<PlayerArtworkData>(const std::string& file);

}  // namespace SVG
