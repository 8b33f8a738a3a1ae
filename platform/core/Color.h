#pragma once
// Colours as four floats 0..1 (what is drawn) and as four bytes (what is stored as hex).
#include <algorithm>
#include <cstdint>

namespace platform {

struct Color32;

/// Red, green, blue, alpha, each 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  /// Each byte / 255.
  constexpr Color(const Color32& c);

  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
};

/// Red, green, blue, alpha, each 0..255.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  /// Clamps each component to 0..1, multiplies by 255 and drops the fraction (no rounding).
  constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  friend constexpr bool operator==(const Color32&, const Color32&) = default;

 private:
  static constexpr uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }
};

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

/// A unit value as a byte rounded to nearest, for pictures made on the CPU (Color32's own
/// conversion truncates). Clamped first, so adding a half rounds correctly.
constexpr uint8_t UnitToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

/// Component-wise linear blend; t is not clamped.
constexpr Color Lerp(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace platform
