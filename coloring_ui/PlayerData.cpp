#include "coloring_ui/PlayerData.h"

#include <nlohmann/json.hpp>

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

std::optional<PlayerData> PlayerData::FromJson(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    platform::Log::Warning("PlayerData: stored value is not a JSON object; starting afresh");
    return std::nullopt;
  }
  PlayerData data;
  auto read = [&](const char* key, int& out) {
    auto found = json.find(key);
    if (found == json.end()) return true;
    if (!found->is_number_integer()) return false;
    const auto value = found->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
  };
  if (!read("Hint", data.Hint) || !read("interstitialAdCounter", data.interstitialAdCounter)) {
    platform::Log::Warning("PlayerData: stored members are not whole numbers; starting afresh");
    return std::nullopt;
  }
  return data;
}

void PlayerData::AddHints(int value) {
  Instance()->Hint += value;
  OnHintValueChanged();
  SavePlayerData();
}

void PlayerData::SavePlayerData() { platform::Settings::Shared().SetString(SETTING_KEY, Instance()->ToJson()); }

void PlayerData::LoadPlayerData() {
  const std::string stored = platform::Settings::Shared().GetString(SETTING_KEY);
  std::optional<PlayerData> read = stored.empty() ? std::nullopt : FromJson(stored);
  SetInstance(std::make_unique<PlayerData>(read.value_or(PlayerData{})));
  Instance()->interstitialAdCounter = 0;
}
