/*
 * Decides whether showing the gallery should bring up the rating prompt. The first show stores the
 * local time as text; later shows parse it back and compare the days passed with two one-time
 * marks kept in the settings.
 */
#include "screens/RatePrompt.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"

std::string RatePrompt::FormatLocal(Clock::time_point when) {
  const std::time_t t = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<RatePrompt::Clock::time_point> RatePrompt::ParseLocal(const std::string& text) {
  std::tm local{};
  int consumed = 0;
  // %n stores how many characters were read; comparing it with the length rejects text with
  // anything after the seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so year 2000 becomes 100 and month 3 becomes
  // 2.
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // A negative value lets mktime work out whether daylight saving time applies.
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return Clock::from_time_t(t);
}

bool RatePrompt::OnGalleryShow(platform::Settings& settings, Clock::time_point now) {
  const std::string stored = settings.GetString(RATE_TIME);
  if (stored.empty()) {
    settings.SetString(RATE_TIME, FormatLocal(now));
    return false;
  }
  const std::optional<Clock::time_point> first = ParseLocal(stored);
  if (!first) {
    // Start counting again rather than prompting on a date we cannot read.
    platform::Log::Warning("RateTime is not a date (" + stored + "); counting from now");
    settings.SetString(RATE_TIME, FormatLocal(now));
    return false;
  }
  // Whole days, truncated; a clock set back before the first show gives no prompt.
  const auto days = std::chrono::duration_cast<std::chrono::hours>(now - *first).count() / 24;
  if (settings.GetInt(RATE_APP) != 0) return false;
  // Checked before the seven-day mark, so a player returning after 8 days gets this prompt first
  // and the other on the next show.
  if (settings.GetInt(RATE_1DAT) == 0 && days >= 1) {
    settings.SetInt(RATE_1DAT, 1);
    return true;
  }
  if (settings.GetInt(RATE_7DAT) == 0 && days >= 7) {
    settings.SetInt(RATE_7DAT, 1);
    return true;
  }
  return false;
}
