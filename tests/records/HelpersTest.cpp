// Colour, point and view-box helpers.
#include <gtest/gtest.h>

#include "core/SVGUtils.h"
#include "core/Utils.h"
#include "platform/core/Log.h"

using platform::Color;
using platform::Color32;
using SVG::Utils;

namespace {
// Checks colour, point and view-box conversions against fixed tables of inputs and results. The
// refusal tests make a new LogCapture for each input, so the one expected line belongs to that
// input, and they expect a fallback value, black or an empty rectangle. ExpectColor compares the
// four channels one by one and adds the label to a failure.
void ExpectColor(Color actual, Color expected, const std::string& label) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << label;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << label;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << label;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << label;
}
}  // namespace

TEST(ColorConversion, BytesToFloatsAndBackTruncates) {
  ExpectColor(Color(Color32(255, 0, 51, 128)), {1, 0, 0.2f, 128 / 255.0f}, "bytes / 255");
  // Truncation, not rounding: 0.999 * 255 = 254.7 gives 254, and 127.5 gives 127. Values outside
  // 0..1 are clamped.
  EXPECT_EQ(Color32(Color(0.999f, -0.5f, 1.5f, 0.5f)), Color32(254, 0, 255, 127));
  // Because the way back truncates, v / 255 * 255 must not land just below v, or a byte would lose
  // one per round trip.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(Color32(Color(Color32(v, v, v, v))).r, v);
}

TEST(ColorHex, ColorToHexAndBack) {
  const struct {
    Color32 color;
    const char* hex;
  } cases[] = {{{10, 0, 255, 255}, "0A00FF"},
               {{193, 125, 200, 255}, "C17DC8"},
               {{0, 0, 0, 0}, "00000000"},
               {{255, 255, 255, 7}, "FFFFFF07"},
               {{42, 77, 143, 128}, "2A4D8F80"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SVGUtils::ColorToHex(c.color), c.hex);
    EXPECT_EQ(Color32(SVGUtils::HexToColor(c.hex)), c.color) << c.hex;
  }
  ExpectColor(SVGUtils::HexToColor("C17DC8 80"), Color(Color32(193, 125, 200)), "alpha only right after the six");
  ExpectColor(SVGUtils::HexToColor("0a00ff"), {10 / 255.0f, 0, 1, 1}, "lower case");
  ExpectColor(SVGUtils::HexToColor("C17DC8 and more"), Color(Color32(193, 125, 200)), "tail ignored");
}

TEST(ColorHex, UnreadableHexIsLoggedAndBlack) {
  // The last three are six characters long and would pass a number parser that takes signs or 0x.
  for (const char* bad : {"", "12345", "GG0000", "+10000", "0x1234", "-1FFFF"}) {
    platform::LogCapture log(false);
    ExpectColor(SVGUtils::HexToColor(bad), Color::Black(), bad);
    EXPECT_EQ(log.Lines().size(), 1u) << bad;
  }
}

TEST(ColorHex, GetColorFromHexReadsHtmlColours) {
  ExpectColor(Utils::GetColorFromHex("#C17DC8"), Color(Color32(193, 125, 200)), "#RRGGBB");
  ExpectColor(Utils::GetColorFromHex("#c17dc880"), Color(Color32(193, 125, 200, 128)), "#RRGGBBAA");
  // Short form doubles the digits: F, 0, 8 become FF, 00, 88, so blue is 136.
  ExpectColor(Utils::GetColorFromHex("#F08"), Color(Color32(255, 0, 136)), "#RGB");
  // Stricter than HexToColor: the # is required and a wrong digit count is refused, not cut to
  // six.
  for (const char* bad : {"", "#", "C17DC8", "#C17DC", "#C17DCZ", "#C17DC8F"}) {
    platform::LogCapture log(false);
    ExpectColor(Utils::GetColorFromHex(bad), Color::Black(), bad);
    EXPECT_EQ(log.Lines().size(), 1u) << bad;
  }
}

TEST(ColorHex, AntonymIsAlwaysOpaque) {
  ExpectColor(Utils::GetAntonymColor({1, 1, 1, 0.5f}), {0, 0, 0, 1}, "half-transparent white");
  ExpectColor(Utils::GetAntonymColor({0.25f, 0, 1, 0}), {0.75f, 1, 0, 1}, "clear");
}

TEST(Geometry, MidPointOffsetsOnlyZForPointsOfEqualZ) {
  // The middle moves by -d.y in z, d being the unit direction: (3, -4, 0) has length 5, so d.y =
  // -0.8 and z = 0.8. The last pair is so close that it counts as having no direction; normalised,
  // it would shift z by -1.
  const struct {
    platform::Vec3 a, b, expected;
  } cases[] = {
      {{0, 0, 5}, {0, 2, 5}, {0, 1, 4}},  // d = (0, 1, 0): offset -d.y
      {{1, 1, 0}, {5, 1, 0}, {3, 1, 0}},  // along x: no offset
      {{0, 0, 0}, {3, -4, 0}, {1.5f, -2, 0.8f}},
      {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}},  // same point: zero direction
      {{0, 0, 0}, {0, 0.000005f, 0}, {0, 0.0000025f, 0}},
  };
  for (const auto& c : cases) {
    const platform::Vec3 m = Utils::GetMidPoint(c.a, c.b);
    EXPECT_NEAR(m.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(m.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(m.z, c.expected.z, 1e-6f);
  }
}

TEST(Geometry, ViewBoxOfFourSingleSpacedNumbers) {
  // The first of two viewBox attributes wins. Signs, exponents and a bare leading point are read:
  // -1.5e2 is -150.
  const struct {
    const char* svg;
    platform::Rect expected;
  } cases[] = {
      {"<svg viewBox=\"0 0 1024 768\">", {0, 0, 1024, 768}},
      {"<svg width=\"1\" viewBox=\"0 0 595.3 841.9\" viewBox=\"1 1 1 1\">", {0, 0, 595.3f, 841.9f}},
      {"<svg viewBox=\"-1.5e2 +2 .5 512\"/>", {-150, 2, 0.5f, 512}},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetViewBox(c.svg), c.expected) << c.svg;
}

TEST(Geometry, ViewBoxThatCannotBeReadIsEmpty) {
  // One space must separate the numbers, so commas, tabs and double spaces are refused; 1e99 does
  // not fit a float.
  for (const char* bad :
       {"<svg>", "<svg viewBox=", "<svg viewBox=\"0 0 512", "<svg viewBox=\"0,0,512,512\">",
        "<svg viewBox=\"0  0 512 512\">", "<svg viewBox=\"0\t0 512 512\">", "<svg viewBox=\"0 0 512 nan\">",
        "<svg viewBox=\"0 0 512 1e99\">", "<svg viewBox=\"0 0 5 x\">"}) {
    platform::LogCapture log(false);
    EXPECT_EQ(Utils::GetViewBox(bad), platform::Rect{}) << bad;
    EXPECT_EQ(log.Lines().size(), 1u) << bad;
  }
  EXPECT_FLOAT_EQ(Utils::EPSILON, 0.001f);
}
