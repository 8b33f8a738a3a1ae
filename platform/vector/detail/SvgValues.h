#pragma once
// Internal: the value syntaxes of SVG attributes (numbers, lengths, colours, transforms).
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform::svg {

inline bool IsSvgSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

/// Reads the longest prefix of `s` that is a number in SVG's grammar (never "nan" or "inf")
/// into `value`: the decimal rounded to the nearest double, then to a float. Returns its
/// length, 0 when `s` starts with no number. A number that overflows a float sets
/// `nonFinite` and reads as 0; one that underflows reads as 0.
size_t ReadNumber(std::string_view s, float& value, bool& nonFinite);

/// Reads numbers in SVG's grammar, skipping whitespace and commas between them. A number
/// that overflows a float marks the reader as `nonFinite`. Path data goes through here
/// number by number, so the steps are inline.
class NumberReader {
 public:
  explicit NumberReader(std::string_view source) : text(source) {}
  /// The next number, or nothing (position unchanged) when none stands next.
  std::optional<float> Next() {
    const size_t start = pos;
    SkipSeparators();
    float value = 0;
    const size_t n = ReadNumber(text.substr(pos), value, nonFinite);
    if (n == 0) {
      pos = start;
      return std::nullopt;
    }
    pos += n;
    return value;
  }
  /// Skips whitespace and at most one comma.
  void SkipSeparators() {
    while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == ',') ++pos;
    while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
  }
  /// A single-character flag (0 or 1) of an arc command.
  std::optional<bool> NextFlag();
  bool AtEnd() {
    while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
    return pos >= text.size();
  }
  char Peek() {
    while (pos < text.size() && (IsSvgSpace(text[pos]) || text[pos] == ',')) ++pos;
    return pos < text.size() ? text[pos] : '\0';
  }
  void Advance() { ++pos; }
  size_t Position() const { return pos; }
  bool nonFinite = false;

 private:
  std::string_view text;
  size_t pos = 0;
};

/// Trims ASCII whitespace at both ends.
std::string_view Trim(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// A whole-text number; nothing when the text is not exactly one number.
std::optional<float> ParseNumber(std::string_view text, bool* nonFinite = nullptr);

/// A length in user units. `percentBase` is what 100% means; `dpi` converts physical units.
std::optional<float> ParseLength(std::string_view text, float percentBase, float dpi, bool* nonFinite = nullptr);

/// A paint or colour value: a colour, "none", "currentColor" or url(#id) with an optional fallback.
struct Paint {
  enum class Kind { None, Color, CurrentColor, Url } kind = Kind::None;
  Color color;
  std::string_view url;  ///< id without '#', for Kind::Url
  std::optional<Paint::Kind> fallbackKind;
  Color fallback;
};
std::optional<Paint> ParsePaint(std::string_view text);
/// Colours in every CSS notation SVG uses: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb()/rgba()
/// with numbers or percentages, hsl()/hsla(), "transparent" and the CSS named colours.
std::optional<Color> ParseColor(std::string_view text);

/// A transform list; nothing when it is malformed (SVG then ignores the attribute).
std::optional<Mat3> ParseTransform(std::string_view text, bool* nonFinite = nullptr);

}  // namespace platform::svg
