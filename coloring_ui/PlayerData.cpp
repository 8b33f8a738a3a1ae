/*
 * Converts the player record to and from JSON and keeps the shared instance in step with the
 * stored settings. LoadPlayerData has to run at start-up before saves, since a save overwrites the
 * stored text with whatever the shared instance holds. FromJson repairs what it can and reports
 * each replacement, which is how loading decides to keep a copy of the original text.
 */
#include "coloring_ui/PlayerData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Core.h"
#include "platform/io/IO.h"

std::string PlayerData::ToString() const {
  return "InterstitialAdCounter: " + std::to_string(interstitialAdCounter) + "  Hint: " + std::to_string(Hint);
}

std::string PlayerData::ToJson() const {
  nlohmann::ordered_json json;
  json["Hint"] = Hint;
  json["interstitialAdCounter"] = interstitialAdCounter;
  return json.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* problem) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    if (problem) *problem = "it is not a JSON object";
    return std::nullopt;
  }
  PlayerData data;
  std::string replaced;
  auto note = [&](const std::string& what) { replaced += (replaced.empty() ? "" : ", ") + what; };
  // A missing key keeps the new-record value and isn't noted as a problem.
  auto read = [&](const char* key, int& out, int64_t lowest, int64_t highest) {
    auto found = json.find(key);
    if (found == json.end()) return;
    int64_t whole = 0;
    if (found->is_number_unsigned()) {
      // Capped before the cast, as a larger unsigned value would turn negative.
      whole = static_cast<int64_t>(std::min<uint64_t>(found->get<uint64_t>(), INT64_MAX));
    } else if (found->is_number_integer()) {
      whole = found->get<int64_t>();
    } else if (found->is_number_float() && std::isfinite(found->get<double>())) {
      const double number = found->get<double>();
      // The bounds are compared as doubles first, because llround has no defined result for a
      // number too large for its type.
      whole = number <= double(lowest) ? lowest : number >= double(highest) ? highest : std::llround(number);
    } else {
      note(std::string(key) + " is not a number");
      return;
    }
    out = static_cast<int>(std::clamp(whole, lowest, highest));
    // For Hint, 1500 is noted as read as 999 and 2.6 as read as 3; even 2.0 is noted, being stored
    // as a fraction.
    if (out != whole || !found->is_number_integer())
      note(std::string(key) + " " + found->dump() + " read as " + std::to_string(out));
  };
  read("Hint", data.Hint, 0, MAX_HINTS);
  read("interstitialAdCounter", data.interstitialAdCounter, 0, INT32_MAX);
  if (problem) *problem = replaced;
  return data;
}

void PlayerData::AddHints(int value) {
  // Added in 64 bits so that the sum can't overflow before clamping: 998 + 5 gives 999, and 3 - 10
  // gives 0.
  Instance()->Hint = static_cast<int>(std::clamp<int64_t>(int64_t(Instance()->Hint) + value, 0, MAX_HINTS));
  OnHintValueChanged();
  SavePlayerData();
}

void PlayerData::SavePlayerData() { platform::Settings::Shared().SetString(SETTING_KEY, Instance()->ToJson()); }

void PlayerData::LoadPlayerData() {
  platform::Settings& settings = platform::Settings::Shared();
  const std::string stored = settings.GetString(SETTING_KEY);
  std::string problem;
  std::optional<PlayerData> read = stored.empty() ? std::nullopt : FromJson(stored, &problem);
  if (!stored.empty() && !problem.empty()) {
    // The next save replaces the stored text: keep what could not be read as it stood.
    const std::string copy = std::string(SETTING_KEY) + platform::CorruptSuffix();
    settings.SetString(copy, stored);
    platform::Log::Warning("PlayerData: the stored value could not be read as it stands (" + problem + "); " +
                           (read ? "read what it could" : "starting afresh") + " and kept it as \"" + copy + "\"");
  }
  SetInstance(std::make_unique<PlayerData>(read.value_or(PlayerData{})));
  // The counter is saved with the record but starts again from 0 at each load.
  Instance()->interstitialAdCounter = 0;
}
