// Numbers as artworks write them: two decimals at most, rounded as printf rounds, with no
// trailing zeros and no negative zero.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "artwork/ArtworkText.h"

namespace {

TEST(ArtworkText, NumbersKeepTwoDecimalsWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {100, "100"},
      {1.5, "1.5"},
      {1.10, "1.1"},
      {123.456, "123.46"},
      {-1.25, "-1.25"},
      {0.125, "0.12"},  // a tie in binary rounds to even
      {0.375, "0.38"},
      {2.675, "2.67"},    // just below the half in binary
      {-0.004, "0"},      // rounds to a negative zero
      {-0.005, "-0.01"},  // just beyond the half in binary
      {511.999, "512"},
      {1e20, "100000000000000000000"},
      {-0x1p110, "-1298074214633706907132624082305024"},  // written whole, not cut at 31 characters
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(artwork::FormatNumber(c.value), c.text) << c.value;
    std::string path = "M";
    artwork::AppendNumber(path, c.value);
    EXPECT_EQ(path, std::string("M") + c.text) << c.value;
  }
}

}  // namespace
