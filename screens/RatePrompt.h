#pragma once
// When the gallery asks the player for a rating: the stored dates and flags.
#include <chrono>
#include <optional>
#include <string>

namespace platform {
class Settings;
}

/// The rating prompt's stored keys and the decision taken on each gallery show.
class RatePrompt {
 public:
  static constexpr const char* RATE_TIME = "RateTime";
  static constexpr const char* RATE_APP = "RateApp";
  static constexpr const char* RATE_1DAT = "Rate1dat";
  static constexpr const char* RATE_7DAT = "Rate7dat";

  using Clock = std::chrono::system_clock;

  /// On a gallery show at `now`: the first show (or an unreadable "RateTime") only stores
  /// the time and asks nothing; later, unless the player has rated, the one-day prompt once
  /// a whole day has passed, then the seven-day prompt once seven have. Records what it
  /// shows; true when the rating panel is to be shown.
  static bool OnGalleryShow(platform::Settings& settings, Clock::time_point now);

  /// Local date and time as stored ("2026-12-23 21:05:09").
  static std::string FormatLocal(Clock::time_point when);
  /// The time a stored text stands for; nothing when it is not one.
  static std::optional<Clock::time_point> ParseLocal(const std::string& text);
};
