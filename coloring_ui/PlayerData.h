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
  /// The record of a stored form; nothing (logged) for text that is not one.
  static std::optional<PlayerData> FromJson(std::string_view text);

  /// Hint += value on the shared instance (negative spends), raises OnHintValueChanged,
  /// then saves.
  static void AddHints(int value);
  /// Writes the shared instance to the stored settings.
  static void SavePlayerData();
  /// Start-up: the stored record (a new one when absent or unreadable) becomes the shared
  /// instance, with its counter set to 0. Nothing is written back.
  static void LoadPlayerData();
};
