/*
 * Checks on which showings of the gallery the rating prompt appears, by passing chosen times to
 * RatePrompt::OnGalleryShow over a fresh settings store. The first showing only stores its date,
 * and later ones are measured from it. The one-day and seven-day prompts each set a flag of their
 * own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/io/Settings.h"
#include "screens/RatePrompt.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace std::chrono;
using platform::Settings;

class RatePromptTest : public ::testing::Test {
 protected:
  void SetUp() override { settings = std::make_unique<Settings>(testenv::FreshDataFolder("rate-prompt") / "s.sqlite"); }
  bool ShowAt(RatePrompt::Clock::time_point when) { return RatePrompt::OnGalleryShow(*settings, when); }

  // A fixed local noon, away from any daylight-saving change.
  const RatePrompt::Clock::time_point first = *RatePrompt::ParseLocal("2026-03-02 12:00:00");
  std::unique_ptr<Settings> settings;
};

TEST_F(RatePromptTest, FirstShowOnlyRecordsThenOneDayThenSevenDayPromptEachOnce) {
  EXPECT_FALSE(ShowAt(first));
  EXPECT_EQ(settings->GetString(RatePrompt::RATE_TIME), "2026-03-02 12:00:00");
  EXPECT_FALSE(ShowAt(first + hours(23)));  // not yet a whole day

  const auto later = first + days(10);
  // After ten days both limits are passed, yet one showing gives one prompt: the one-day prompt
  // now, the seven-day prompt a minute later.
  EXPECT_TRUE(ShowAt(later));
  EXPECT_EQ(settings->GetInt(RatePrompt::RATE_1DAT), 1);
  EXPECT_EQ(settings->GetInt(RatePrompt::RATE_7DAT), 0);
  EXPECT_TRUE(ShowAt(later + minutes(1)));
  EXPECT_EQ(settings->GetInt(RatePrompt::RATE_7DAT), 1);
  EXPECT_FALSE(ShowAt(later + days(30)));
  EXPECT_EQ(settings->GetString(RatePrompt::RATE_TIME), "2026-03-02 12:00:00");  // written once
}

TEST_F(RatePromptTest, SevenDayPromptWaitsForTheSeventhDay) {
  ShowAt(first);
  EXPECT_TRUE(ShowAt(first + days(2)));
  // 167 hours, one short of seven days.
  EXPECT_FALSE(ShowAt(first + days(6) + hours(23)));
  EXPECT_TRUE(ShowAt(first + days(7)));
}

TEST_F(RatePromptTest, NothingOnceRatedNorWithTheClockSetBack) {
  ShowAt(first);
  EXPECT_FALSE(ShowAt(first - days(3)));
  settings->SetInt(RatePrompt::RATE_APP, 1);
  // Ten days would be enough for a prompt, so only the rated flag holds it back.
  EXPECT_FALSE(ShowAt(first + days(10)));
  EXPECT_EQ(settings->GetInt(RatePrompt::RATE_1DAT), 0);
}

TEST_F(RatePromptTest, AnUnreadableDateStartsTheCountAgain) {
  // Not a date, a thirteenth month, and a good date with text after it.
  for (const char* bad : {"yesterday", "2026-13-01 00:00:00", "2026-03-02 12:00:00 extra"}) {
    settings->SetString(RatePrompt::RATE_TIME, bad);
    EXPECT_FALSE(ShowAt(first)) << bad;
    EXPECT_EQ(settings->GetString(RatePrompt::RATE_TIME), "2026-03-02 12:00:00") << bad;
  }
}

}  // namespace
