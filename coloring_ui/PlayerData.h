#pragma once
// The player's hints and the counter that paces interstitials, kept in the stored settings.
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonData.h"
#include "platform/core/Core.h"

using HintValueChanged = platform::Event<>;

/// One shared plain record (PlayerData::Instance()). Stored as the compact JSON text
/// {"Hint":3,"interstitialAdCounter":0} under the setting SETTING_KEY.
class PlayerData : public SingletonData<PlayerData> {
 public:
  static constexpr const char* SETTING_KEY = "PlayerData";
  /// Hints are kept within 0..MAX_HINTS.
  static constexpr int MAX_HINTS = 999;

  /// Hints the player holds.
  int Hint = 3;
  /// Showings of the gallery screen since the application started.
  int interstitialAdCounter = 0;

  /// Raised after every change of Hint.
  static inline HintValueChanged OnHintValueChanged;

  /// "InterstitialAdCounter: {counter}  Hint: {hints}".
  std::string ToString() const;
  /// The stored form.
  std::string ToJson() const;
  /// The record of a stored form; nothing for text that is not a JSON object. A member that is
  /// not a number takes its new-record value, a fraction is rounded and a number out of range
  /// is clamped (hints to 0..MAX_HINTS); `problem`, when given, then says what was replaced.
  static std::optional<PlayerData> FromJson(std::string_view text, std::string* problem = nullptr);

  /// Hint += value on the shared instance (negative spends), kept within 0..MAX_HINTS, raises
  /// OnHintValueChanged, then saves.
  static void AddHints(int value);
  /// Writes the shared instance to the stored settings.
  static void SavePlayerData();
  /// Start-up: the stored record (a new one when absent or unreadable) becomes the shared
  /// instance, with its counter set to 0. A stored text that could not be read as it stands is
  /// kept under "PlayerData.corrupt-<UTC timestamp>", with one log line; the record itself is
  /// not written back.
  static void LoadPlayerData();
};
