/*
 * Converts between 8-bit colours and hex text. Both directions use the order red, green, blue,
 * alpha, and six digits stand for an opaque colour, so the two agree on both text forms.
 */
#include "core/SVGUtils.h"

#include <cctype>
#include <charconv>

#include "platform/core/Core.h"

namespace SVGUtils {

std::string ColorToHex(platform::Color32 color) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  // Opaque colours keep the six digits every older file holds.
  const int count = color.a == 255 ? 3 : 4;
  std::string hex(2 * count, '0');
  const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
  for (int i = 0; i < count; ++i) {
    hex[2 * i] = DIGITS[bytes[i] >> 4];
    hex[2 * i + 1] = DIGITS[bytes[i] & 0xF];
  }
  return hex;
}

platform::Color HexToColor(std::string_view hex) {
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Two more hex digits right after the six are the alpha.
  auto isHex = [&](size_t i) { return i < hex.size() && std::isxdigit(static_cast<unsigned char>(hex[i])); };
  // Alpha needs both digits: "FF804080" has an alpha of 128, while "FF80408" is read as opaque and
  // its last digit ignored.
  const int count = isHex(6) && isHex(7) ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    const char* first = hex.data() + 2 * i;
    // The size test keeps from_chars from reading past a short text. Comparing the end below
    // refuses a pair with only one valid digit, such as "F ".
    auto [end, error] = hex.size() >= 6 ? std::from_chars(first, first + 2, bytes[i], 16)
                                        : std::from_chars_result{first, std::errc::invalid_argument};
    if (error != std::errc() || end != first + 2) {
      platform::Log::Warning("Not a hex colour: \"" + std::string(hex.substr(0, 16)) + "\"");
      return platform::Color::Black();
    }
  }
  return platform::Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace SVGUtils
