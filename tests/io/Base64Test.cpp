/*
 * Checks Base64 encoding and decoding against fixed pairs, a round trip over all 256 byte values,
 * tolerated variations of the text and malformed input.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/io/Base64.h"

using platform::Base64;

namespace {
std::vector<uint8_t> Of(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(Base64, KnownVectorsBothWays) {
  // The texts cover each remainder of the length divided by three: 'foob' leaves one byte over and
  // gets two '=', 'fooba' leaves two and gets one.
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(Of(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Of(plain)) << encoded;
  }
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, WhitespaceAndMissingPaddingAreAccepted) {
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmE=\n"), Of("fooba"));
  EXPECT_EQ(Base64::Decode("Zm9vYmE"), Of("fooba"));
  EXPECT_EQ(Base64::Decode("Zg"), Of("f"));
}

TEST(Base64, MalformedTextIsRefused) {
  // A lone 'Z' carries six bits, less than a byte, and so does the fifth character of 'Zm9vY'. The
  // others put data after padding, pad too much or too early, or use characters outside the
  // alphabet, '-' and '_' included.
  for (const char* bad : {"Z", "Zm9vY", "Zg=a", "Zm9v!", "Zg===", "=Zg=", "Zm9v-_", "Zm=9v"}) {
    platform::LogCapture log(false);
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
    EXPECT_EQ(log.Lines().size(), 1u) << bad;
  }
}
