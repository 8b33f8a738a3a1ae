// Numbers in SVG's grammar: how much of the text is a number, and that its value is the
// decimal rounded to the nearest double and then to a float, exactly, on every path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/vector/detail/SvgValues.h"

using platform::svg::ReadNumber;

namespace {

// The reference: the C library's correctly rounded conversion, then to float.
float Reference(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }

}  // namespace

TEST(SvgNumber, GrammarLengthsValuesAndOverflow) {
  struct Case {
    const char* text;
    size_t length;
    bool nonFinite;
  };
  const Case cases[] = {
      {"294.79", 6, false},
      {"5.", 2, false},
      {".5", 2, false},
      {"-.5e1", 5, false},
      {"+3", 2, false},
      {"1.e5", 4, false},
      {"007", 3, false},
      {"1e", 1, false},  // an exponent needs digits
      {"1e+", 1, false},
      {"2E-2x", 4, false},
      {"1.5.5", 3, false},  // the second point starts the next number
      {"3-4", 1, false},
      {".", 0, false},
      {"-", 0, false},
      {"e5", 0, false},
      {"", 0, false},
      {"1e39", 4, true},           // past a float
      {"3.4028235e38", 12, true},  // just past the largest float
      {"3.4028234e38", 12, false},
      {"1e400", 5, true},   // past a double too
      {"1e-50", 5, false},  // underflows to zero
      {"1e-400", 6, false},
      {"123456789012345678901234", 24, false},
      {"0.000000000000000000000000000001", 32, false},
      {"1e0000000000000000000001", 24, false},
  };
  for (const Case& c : cases) {
    float value = -1;
    bool nonFinite = false;
    const size_t length = ReadNumber(c.text, value, nonFinite);
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(nonFinite, c.nonFinite) << c.text;
    // What was read has the value of that much text; a refused number reads as zero.
    if (length > 0) {
      EXPECT_EQ(value, c.nonFinite ? 0.0f : Reference(std::string(c.text, length))) << c.text;
    }
  }
  float zero = 1;
  bool nonFinite = false;
  ASSERT_EQ(ReadNumber("-0.0", zero, nonFinite), 4u);
  EXPECT_TRUE(zero == 0 && std::signbit(zero)) << "negative zero keeps its sign";
}

TEST(SvgNumber, EveryDecimalRoundsAsTheCorrectlyRoundedConversion) {
  std::mt19937 random(20261224);
  auto check = [](const std::string& text) {
    float value = 0;
    bool nonFinite = false;
    ASSERT_EQ(ReadNumber(text, value, nonFinite), text.size()) << text;
    const double exact = std::strtod(text.c_str(), nullptr);
    if (std::fabs(exact) > 3.4028234663852886e38) {
      EXPECT_TRUE(nonFinite) << text;
      return;
    }
    ASSERT_FALSE(nonFinite) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(static_cast<float>(exact))) << text;
  };
  // Decimals of 1 to 21 digits with the point anywhere and exponents from -40 to 40: short
  // ones take the exact shortcut, long ones and far exponents the general conversion.
  std::uniform_int_distribution<int> digitCount(1, 21), digit(0, 9), exponent(-40, 40), coin(0, 3);
  for (int i = 0; i < 100000; ++i) {
    std::string text = coin(random) == 0 ? "-" : "";
    const int n = digitCount(random);
    std::string digits;
    for (int k = 0; k < n; ++k) digits.push_back(static_cast<char>('0' + digit(random)));
    const int point = std::uniform_int_distribution<int>(0, n)(random);
    text += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    if (coin(random) == 0) text += "e" + std::to_string(exponent(random));
    ASSERT_NO_FATAL_FAILURE(check(text));
  }
  // Decimals at and next to the midpoint between two floats: there a double one unit off
  // rounds to the other float, so only an exactly rounded double gives the right one.
  std::uniform_real_distribution<float> magnitude(-3, 6);
  for (int i = 0; i < 100000; ++i) {
    const float f = std::pow(10.0f, magnitude(random));
    const double midpoint = (static_cast<double>(f) + std::nextafter(f, 2 * f)) / 2;
    for (int precision : {15, 16, 17}) {
      char text[40];
      std::snprintf(text, sizeof text, "%.*g", precision, midpoint);
      ASSERT_NO_FATAL_FAILURE(check(text));
    }
  }
}
