#pragma once
// Base64 text (RFC 4648, standard alphabet) to bytes and back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Base64 {
 public:
  /// Standard alphabet with "=" padding, no line breaks.
  static std::string Encode(std::span<const uint8_t> bytes);
  /// Decodes, skipping ASCII whitespace; final padding may be left out. Any other character,
  /// or a length that cannot be Base64, is logged and gives nothing.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace platform
