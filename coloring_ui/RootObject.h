#pragma once
// The swatch palettes file: {"palettes":[{"title":"...","colors":["RRGGBB","RRGGBBAA",...]},...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One palette; its title is not displayed.
struct Palette {
  std::string title;
  /// HTML hexadecimal colours without the leading "#".
  std::vector<std::string> colors;
};

/// The whole file: palettes in display order.
struct RootObject {
  std::vector<Palette> palettes;

  /// The palettes of a file's text; nothing (one log line) when the text is not a palettes
  /// file. Members of the wrong type are skipped with their entries.
  static std::optional<RootObject> Parse(std::string_view json);
};
