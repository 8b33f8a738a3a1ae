#include "core/SVGUtils.h"

#include <charconv>

#include "platform/core/Core.h"

namespace SVGUtils {

std::string ColorToHex(platform::Color32 color) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string hex(6, '0');
  const uint8_t bytes[3] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) {
    hex[2 * i] = DIGITS[bytes[i] >> 4];
    hex[2 * i + 1] = DIGITS[bytes[i] & 0xF];
  }
  return hex;
}

platform::Color HexToColor(std::string_view hex) {
  uint8_t bytes[3] = {};
  for (int i = 0; i < 3; ++i) {
    const char* first = hex.data() + 2 * i;
    auto [end, error] = hex.size() >= 6 ? std::from_chars(first, first + 2, bytes[i], 16)
                                        : std::from_chars_result{first, std::errc::invalid_argument};
    if (error != std::errc() || end != first + 2) {
      platform::Log::Warning("Not a hex colour: \"" + std::string(hex.substr(0, 16)) + "\"");
      return platform::Color::Black();
    }
  }
  return platform::Color32(bytes[0], bytes[1], bytes[2], 255);
}

}  // namespace SVGUtils
