#pragma once
// The background music and the click sound, for the whole run.
#include <vector>

#include "core/SingletonPersistent.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"

/// Persistent; placed in the first scene with its clips and two sources. Sound is switched
/// by volume only: the music source loops from its start whatever the setting, at volume 0
/// while music is off.
class MusicManager : public SingletonPersistent<MusicManager> {
 public:
  /// Stored settings: 1 on, 0 off; both off until the player switches them on.
  static constexpr const char* MUSIC_KEY = "Music";
  static constexpr const char* EFFECTS_KEY = "Effects";

  MusicManager() = default;
  MusicManager(const MusicManager&) = delete;

  /// Entry 0 is the click sound.
  std::vector<platform::AudioClipPtr> AudioClips;
  /// Plays the background music (its clip and looping set where the manager is placed).
  platform::Ref<platform::AudioSource> Music;
  /// Plays the click sound.
  platform::Ref<platform::AudioSource> Effects;

  /// Music volume 1 or 0, and the choice stored.
  void SetMusic(bool value);
  bool GetSavedMusic() const;
  void SetEffects(bool value);
  bool GetSavedEffects() const;
  /// The click, once, on the effects source (heard only when effects are on).
  void PlayClick();

 protected:
  void Start() override;
};
