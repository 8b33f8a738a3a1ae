/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both directions rest on
 * one alphabet: encoding indexes it, decoding looks characters up in a reverse table built from it
 * at compile time. Decoding writes out each full group as it comes and judges leftovers and
 * padding after the last character.
 */
#include "platform/io/Base64.h"

#include <array>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeValues() {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
  return values;
}
constexpr auto VALUES = MakeValues();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::optional<std::vector<uint8_t>> Refuse(const char* why) {
  Log::Error(std::string("Could not decode Base64: ") + why);
  return std::nullopt;
}
}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = uint32_t(bytes[i]) << 16;
    if (n > 1) group |= uint32_t(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    // n bytes fill n + 1 sextets and "=" takes the remaining places: the single byte 0x4D gives
    // sextets 19 and 16, so "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? ALPHABET[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  uint32_t group = 0;
  int count = 0;    // sextets in the current group
  int padding = 0;  // "=" seen so far
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int8_t value = VALUES[static_cast<uint8_t>(c)];
    if (value < 0) return Refuse("a character outside the alphabet");
    if (padding) return Refuse("data after the padding");
    group = (group << 6) | uint32_t(value);
    if (++count == 4) {
      out.push_back(uint8_t(group >> 16));
      out.push_back(uint8_t(group >> 8));
      out.push_back(uint8_t(group));
      group = 0;
      count = 0;
    }
  }
  // Six bits cannot fill a byte.
  if (count == 1) return Refuse("a length that is not a whole number of bytes");
  // Padding may be absent, but when present it must complete a group: two sextets take two "=",
  // three take one.
  if (padding && (count == 0 || count + padding != 4)) return Refuse("wrong padding");
  // Twelve bits hold one byte and four spare bits, which are shifted out: "TQ" is 19 * 64 + 16 =
  // 1232, and 1232 >> 4 is 77, or 0x4D.
  if (count == 2) out.push_back(uint8_t(group >> 4));
  if (count == 3) {
    out.push_back(uint8_t(group >> 10));
    out.push_back(uint8_t(group >> 2));
  }
  return out;
}

}  // namespace platform
