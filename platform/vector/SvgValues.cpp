/*
 * Parses the text of SVG attribute values into numbers, lengths, colours, paints and transforms.
 * ReadNumber is the base: it reads one number at the start of a text and returns its length, and
 * the number, length and colour function parsers continue from there. Malformed text gives an
 * empty optional, while a number too large for a float is also reported through a nonFinite flag.
 * These flags are only ever set to true, so a caller clears its own before the first call and may
 * share one over several. ParsePaint builds on ParseColor, and ParseTransform multiplies the
 * listed steps into one matrix.
 */
#include "platform/vector/detail/SvgValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/vector/Affine.h"

namespace platform::svg {
namespace {

bool IsSpace(char c) { return IsSvgSpace(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Touches only A to Z, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name must be in lower case and the table in byte order, because ParseColor lowers its input
// and then does a binary search. The colour is packed with red in the high byte, then green, then
// blue.
struct NamedColor {
  const char* name;
  uint32_t rgb;
};
// The CSS named colours, sorted by name.
constexpr NamedColor NAMED_COLORS[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

// Converts a scanned number the slow, general way; overflow gives infinity (the caller
// refuses it).
double ConvertSlow(std::string_view s, bool& nonFinite) {
  // Needs a non-empty text that ReadNumber has already scanned, since the first character is read
  // unchecked and the end of the parse is not compared.
  const char* first = s.data();
  // from_chars accepts a leading minus but not a plus.
  if (*first == '+') ++first;
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is refused.
    const size_t e = s.find_first_of("eE");
    // from_chars reports both directions with the same error, so the sign of the exponent tells
    // them apart: 1e-400 reads as 0, while 1e400 sets nonFinite.
    if (e != std::string_view::npos && s.find('-', e) != std::string_view::npos) return 0.0;
    nonFinite = true;
    return 0.0;
  }
  return value;
}

// Powers of ten a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Must stay the last index of the table above, as ReadNumber uses the scale as an index after
// testing it against this limit.
constexpr int MAX_EXACT_POWER = 22;
// Up to 2^53 each integer has an exact double.
constexpr uint64_t MAX_EXACT_MANTISSA = uint64_t{1} << 53;

}  // namespace

// Returns the number of characters read, or 0 with value untouched when no number starts here.
// Leading spaces are not skipped. "-1.5e2px" gives mantissa 15 with two digits and scale -1; the
// exponent makes the scale 1, so the result is 15 * 10, negated to -150, and the length is 6. A
// number beyond the float range still returns its length, but with nonFinite set and value 0.
size_t ReadNumber(std::string_view s, float& value, bool& nonFinite) {
  const char* const begin = s.data();
  const char* const end = begin + s.size();
  const char* p = begin;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The digits as one integer (exact up to 19 of them) and a power of ten.
  uint64_t mantissa = 0;
  // With more than 19 digits the mantissa may wrap round. That is well defined for an unsigned
  // type, and the digit count then keeps the wrapped value from being used.
  const char* const whole = p;
  while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
  ptrdiff_t digits = p - whole;
  ptrdiff_t scale = 0;
  if (p != end && *p == '.') {
    const char* const fraction = p + 1;
    const char* q = fraction;
    while (q != end && IsDigit(*q)) mantissa = mantissa * 10 + static_cast<uint64_t>(*q++ - '0');
    // Accepts "5." and ".5", but not a lone ".", which leaves digits at 0.
    if (q != fraction || digits > 0) {
      digits += q - fraction;
      // Minus the number of fraction digits: "1.25" has mantissa 125 and scale -2.
      scale = fraction - q;
      p = q;
    }
  }
  if (digits == 0) return 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    // The exponent is scanned with a second pointer, and p moves only once a digit is found. In
    // "5em" the e is therefore left for the caller, and ParseLength sees the unit em.
    const char* q = p + 1;
    const bool negativeExponent = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const char* const exponentDigits = q;
    // Growth stops once the value reaches 100000, so it never passes 999999 and a long run of
    // digits cannot overflow it. The remaining digits are still consumed.
    ptrdiff_t exponent = 0;
    for (; q != end && IsDigit(*q); ++q)
      if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
    if (q != exponentDigits) {
      p = q;
      scale += negativeExponent ? -exponent : exponent;
    }
  }
  const size_t length = static_cast<size_t>(p - begin);
  double result = 0;
  const bool exact = digits <= 19;
  // Zero is settled first, whatever the exponent, so "0e999" is 0 and not an overflow.
  if (exact && mantissa == 0) {
    result = 0;
  } else if (exact && mantissa <= MAX_EXACT_MANTISSA && scale >= -MAX_EXACT_POWER && scale <= MAX_EXACT_POWER) {
    // Both operands are exact, so the one rounding of the product or quotient gives the
    // correctly rounded value of the decimal, as the general conversion does.
    result = static_cast<double>(mantissa);
    result = scale >= 0 ? result * EXACT_POWERS_OF_TEN[scale] : result / EXACT_POWERS_OF_TEN[-scale];
  } else {
    result = ConvertSlow(s.substr(0, length), nonFinite);  // signed itself
    // The slow conversion was given the minus sign as part of the text; negating again would undo
    // it.
    negative = false;
  }
  if (negative) result = -result;
  // The double may hold what a float cannot: 1e39 is finite here but above the largest float,
  // about 3.4e38. The test comes before the cast, whose result would otherwise be undefined.
  if (std::fabs(result) > std::numeric_limits<float>::max()) {
    nonFinite = true;
    result = 0;
  }
  value = static_cast<float>(result);
  return length;
}

namespace {

// Takes the digits after '#'. In the short forms each digit is doubled, so "f80" reads as ff, 88,
// 00, which is 1, 136/255 and 0. Without alpha digits the colour is opaque.
std::optional<Color> HexColor(std::string_view hex) {
  auto nibble = [](char c) -> int {
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  // Digits past the eighth overwrite the last slot, which keeps the write within the array; the
  // switch then refuses the length. It also reads only slots that the given length has filled.
  int v[8];
  for (size_t i = 0; i < hex.size(); ++i)
    if ((v[i < 8 ? i : 7] = nibble(hex[i])) < 0) return std::nullopt;
  auto byte = [&](int hi, int lo) { return (v[hi] * 16 + v[lo]) / 255.0f; };
  switch (hex.size()) {
    case 3:
      return Color(byte(0, 0), byte(1, 1), byte(2, 2), 1.0f);
    case 4:
      return Color(byte(0, 0), byte(1, 1), byte(2, 2), byte(3, 3));
    case 6:
      return Color(byte(0, 1), byte(2, 3), byte(4, 5), 1.0f);
    case 8:
      return Color(byte(0, 1), byte(2, 3), byte(4, 5), byte(6, 7));
    default:
      return std::nullopt;
  }
}

// Arguments of rgb()/hsl(): numbers or percentages, separated by commas, spaces or '/'.
bool FunctionArgs(std::string_view body, std::vector<std::pair<float, bool>>& args) {
  size_t i = 0;
  while (true) {
    while (i < body.size() && (IsSpace(body[i]) || body[i] == ',' || body[i] == '/')) ++i;
    // The end of the text is the only successful exit, and an empty list counts as failure.
    if (i >= body.size()) return !args.empty();
    bool nonFinite = false;
    float value = 0;
    const size_t n = ReadNumber(body.substr(i), value, nonFinite);
    // The limit of four also bounds the list for long input. A length of 0 must end the loop here,
    // because i would not advance.
    if (n == 0 || args.size() >= 4 || nonFinite) return false;
    i += n;
    bool percent = false;
    if (i < body.size() && body[i] == '%') {
      percent = true;
      ++i;
    } else if (body.substr(i, 3) == "deg") {
      i += 3;
    }
    // The flag records whether the number had a percent sign; scaling is left to the caller, since
    // it differs by channel.
    args.emplace_back(value, percent);
  }
}

// Gives one channel for hue t, measured in turns, between the low level p and the high level q.
// Over one turn it rises from p to q in the first sixth, holds q up to a half, falls back to p by
// two thirds and stays there.
float HueToRgb(float p, float q, float t) {
  // Wraps any hue into 0 to 1, so -1/3 becomes 2/3 and the offsets added by ParseColor need no
  // care.
  t -= std::floor(t);
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

}  // namespace

// Returns a part of the same characters, without a copy, so the result lives only as long as the
// text behind s.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Reads exactly one character, because flags in path data may be packed: "0110" can be flag 0,
// flag 1 and then the number 10, which a number read would take as 110.
std::optional<bool> NumberReader::NextFlag() {
  const size_t start = pos;
  SkipSeparators();
  if (pos < text.size() && (text[pos] == '0' || text[pos] == '1')) return text[pos++] == '1';
  // Undoes the skipped separators too, so a failed call leaves the reader where it was.
  pos = start;
  return std::nullopt;
}

std::optional<float> ParseNumber(std::string_view text, bool* nonFinite) {
  text = Trim(text);
  bool bad = false;
  float value = 0;
  const size_t n = ReadNumber(text, value, bad);
  // The whole text must be the number, so "5px" fails here. As this test comes first, trailing
  // characters fail as plain bad syntax even when the number is too large.
  if (n == 0 || n != text.size()) return std::nullopt;
  if (bad) {
    if (nonFinite) *nonFinite = true;
    return std::nullopt;
  }
  return value;
}

// dpi is the number of units per inch, and percentBase is what 100% stands for. With dpi 96,
// "72pt" gives 72 * 96 / 72 = 96; with base 200, "50%" gives 100. em and ex are fixed at 16 and 8
// units, whatever the font. Units are case-sensitive, and an unknown one fails.
std::optional<float> ParseLength(std::string_view text, float percentBase, float dpi, bool* nonFinite) {
  text = Trim(text);
  bool bad = false;
  float value = 0;
  const size_t n = ReadNumber(text, value, bad);
  if (n == 0) return std::nullopt;
  if (bad) {
    if (nonFinite) *nonFinite = true;
    return std::nullopt;
  }
  const std::string_view unit = Trim(text.substr(n));
  float factor = 1;
  if (unit.empty() || unit == "px") factor = 1;
  else if (unit == "%") factor = percentBase / 100.0f;
  else if (unit == "in") factor = dpi;
  else if (unit == "cm") factor = dpi / 2.54f;
  else if (unit == "mm") factor = dpi / 25.4f;
  else if (unit == "pt") factor = dpi / 72.0f;
  else if (unit == "pc") factor = dpi / 6.0f;
  else if (unit == "em") factor = 16;
  else if (unit == "ex") factor = 8;
  else return std::nullopt;
  const float result = value * factor;
  // Both factors may be finite and their product not, as with a value near the float limit in
  // inches.
  if (!std::isfinite(result)) {
    if (nonFinite) *nonFinite = true;
    return std::nullopt;
  }
  return result;
}

std::optional<Color> ParseColor(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') return HexColor(text.substr(1));
  const size_t open = text.find('(');
  if (open != std::string_view::npos) {
    if (text.back() != ')') return std::nullopt;
    const std::string_view name = Trim(text.substr(0, open));
    std::vector<std::pair<float, bool>> args;
    // The body lies between the opening bracket and the last character, already known to be ')'.
    // For "rgb(1,2,3)" that is 10 - 3 - 2 = 5 characters.
    if (!FunctionArgs(text.substr(open + 1, text.size() - open - 2), args)) return std::nullopt;
    const bool hasAlpha = args.size() == 4;
    if (args.size() != 3 && !hasAlpha) return std::nullopt;
    // An alpha percentage is divided by 100, a plain number is taken as it is, and both are
    // clamped to 0 to 1.
    const float alpha = hasAlpha ? std::clamp(args[3].second ? args[3].first / 100 : args[3].first, 0.0f, 1.0f) : 1.0f;
    if (EqualsIgnoreCase(name, "rgb") || EqualsIgnoreCase(name, "rgba")) {
      float c[3];
      for (int i = 0; i < 3; ++i)
        c[i] = std::clamp(args[i].second ? args[i].first / 100 : args[i].first / 255, 0.0f, 1.0f);
      return Color(c[0], c[1], c[2], alpha);
    }
    if (EqualsIgnoreCase(name, "hsl") || EqualsIgnoreCase(name, "hsla")) {
      // The hue is not clamped, as HueToRgb wraps it. For hsl(120, 100%, 50%) h is 1/3, q is 0.5 +
      // 1 - 0.5 = 1 and p is 0, so green gets q, red and blue get about p, and the result is pure
      // green.
      const float h = args[0].first / 360;
      const float s = std::clamp(args[1].first / 100, 0.0f, 1.0f);
      const float l = std::clamp(args[2].first / 100, 0.0f, 1.0f);
      const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
      const float p = 2 * l - q;
      return Color(HueToRgb(p, q, h + 1.0f / 3), HueToRgb(p, q, h), HueToRgb(p, q, h - 1.0f / 3), alpha);
    }
    return std::nullopt;
  }
  // Handled apart from the table, whose entries are all opaque.
  if (EqualsIgnoreCase(text, "transparent")) return Color::Clear();
  std::string lower(text.size(), ' ');
  std::transform(text.begin(), text.end(), lower.begin(), Lower);
  const auto* end = std::end(NAMED_COLORS);
  // Finds the first entry not less than the name, which may be a different one or the end, so both
  // are tested before it is used.
  const auto* it = std::lower_bound(std::begin(NAMED_COLORS), end, lower,
                                    [](const NamedColor& c, const std::string& n) { return n.compare(c.name) > 0; });
  if (it == end || lower != it->name) return std::nullopt;
  // Unpacks the bytes: orange, 0xffa500, gives 255, 165 and 0, each divided by 255.
  return Color(((it->rgb >> 16) & 255) / 255.0f, ((it->rgb >> 8) & 255) / 255.0f, (it->rgb & 255) / 255.0f, 1.0f);
}

std::optional<Paint> ParsePaint(std::string_view text) {
  text = Trim(text);
  Paint paint;
  // Returns the paint just as it was constructed, so the defaults of Paint must mean no paint.
  if (text == "none") return paint;
  if (text == "currentColor") {
    paint.kind = Paint::Kind::CurrentColor;
    return paint;
  }
  // "url('#g') red" gives the url g, without quotes and '#', and the fallback red. Only references
  // starting with '#' are accepted.
  if (text.substr(0, 4) == "url(") {
    const size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view ref = Trim(text.substr(4, close - 4));
    if (ref.size() >= 2 && (ref.front() == '\'' || ref.front() == '"')) ref = ref.substr(1, ref.size() - 2);
    if (ref.empty() || ref[0] != '#') return std::nullopt;
    paint.kind = Paint::Kind::Url;
    paint.url = ref.substr(1);
    const std::string_view rest = Trim(text.substr(close + 1));
    if (!rest.empty()) {
      // A fallback that cannot be parsed, or is itself a url, is dropped and the reference kept,
      // so a bad fallback does not refuse the paint.
      if (auto fallback = ParsePaint(rest); fallback && fallback->kind != Paint::Kind::Url) {
        paint.fallbackKind = fallback->kind;
        paint.fallback = fallback->color;
      }
    }
    return paint;
  }
  if (auto color = ParseColor(text)) {
    paint.kind = Paint::Kind::Color;
    paint.color = *color;
    return paint;
  }
  return std::nullopt;
}

// Text without any step gives the identity. One unknown name, wrong argument count or missing
// bracket refuses the whole list, so no partly applied transform is returned.
std::optional<Mat3> ParseTransform(std::string_view text, bool* nonFinite) {
  Mat3 result(1.0f);
  size_t i = 0;
  while (true) {
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    if (i >= text.size()) break;
    const size_t open = text.find('(', i);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = text.find(')', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trim(text.substr(i, open - i));
    NumberReader reader(text.substr(open + 1, close - open - 1));
    std::vector<float> a;
    while (auto v = reader.Next()) a.push_back(*v);
    // Tested before the leftover check, so that a number out of range is reported through the flag
    // and not taken for bad syntax.
    if (reader.nonFinite) {
      if (nonFinite) *nonFinite = true;
      return std::nullopt;
    }
    // Anything left after the last readable number, such as a unit, refuses the step.
    if (!reader.AtEnd()) return std::nullopt;
    const float toRad = 3.14159265358979f / 180.0f;
    Mat3 m(1.0f);
    if (name == "matrix" && a.size() == 6) {
      m = AffineFromSvg(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (name == "translate" && (a.size() == 1 || a.size() == 2)) {
      // A missing second argument means 0 for translate but the same factor again for scale:
      // translate(10) moves by (10, 0), scale(2) scales by (2, 2).
      m = AffineTranslate({a[0], a.size() == 2 ? a[1] : 0.0f});
    } else if (name == "scale" && (a.size() == 1 || a.size() == 2)) {
      m = AffineScale({a[0], a.size() == 2 ? a[1] : a[0]});
    } else if (name == "rotate" && (a.size() == 1 || a.size() == 3)) {
      m = AffineRotate(a[0] * toRad);
      // The rightmost matrix acts first: the centre is moved to the origin, the rotation done and
      // the centre moved back. Swapping the two translations would turn about the opposite point.
      if (a.size() == 3) m = AffineTranslate({a[1], a[2]}) * m * AffineTranslate({-a[1], -a[2]});
    } else if (name == "skewX" && a.size() == 1) {
      m = AffineSkewX(a[0] * toRad);
    } else if (name == "skewY" && a.size() == 1) {
      m = AffineSkewY(a[0] * toRad);
    } else {
      return std::nullopt;
    }
    // Each new step goes on the right, so the last one in the text acts on a point first. With
    // "translate(10) scale(2)" x = 1 becomes 2 and then 12.
    result = result * m;
    i = close + 1;
  }
  // Finite steps can still multiply to infinity, for example two scales of 1e30, so the product is
  // tested as well.
  if (!IsFinite(result)) {
    if (nonFinite) *nonFinite = true;
    return std::nullopt;
  }
  return result;
}

}  // namespace platform::svg
