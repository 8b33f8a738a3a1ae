/*
 * Switches music and effects by setting each source's volume to 1 or 0 and storing the choice.
 * Start applies the stored choices to the sources. A missing source is skipped, but the setters
 * still store the value.
 */
#include "ui/MusicManager.h"

#include "platform/io/Settings.h"

using namespace platform;

void MusicManager::Start() {
  SingletonPersistent<MusicManager>::Start();
  if (AudioSource* music = Music.Get()) music->SetVolume(GetSavedMusic() ? 1.0f : 0.0f);
  if (AudioSource* effects = Effects.Get()) effects->SetVolume(GetSavedEffects() ? 1.0f : 0.0f);
}

void MusicManager::SetMusic(bool value) {
  if (AudioSource* music = Music.Get()) music->SetVolume(value ? 1.0f : 0.0f);
  Settings::Shared().SetInt(MUSIC_KEY, value ? 1 : 0);
}

// A key that was never stored reads as 0, which means off.
bool MusicManager::GetSavedMusic() const { return Settings::Shared().GetInt(MUSIC_KEY, 0) != 0; }

void MusicManager::SetEffects(bool value) {
  if (AudioSource* effects = Effects.Get()) effects->SetVolume(value ? 1.0f : 0.0f);
  Settings::Shared().SetInt(EFFECTS_KEY, value ? 1 : 0);
}

bool MusicManager::GetSavedEffects() const { return Settings::Shared().GetInt(EFFECTS_KEY, 0) != 0; }

void MusicManager::PlayClick() {
  AudioSource* effects = Effects.Get();
  if (!effects) return;
  // Covers both an empty list and an unset first entry.
  if (AudioClips.empty() || !AudioClips[0]) {
    Log::Warning("MusicManager: no click sound");
    return;
  }
  effects->PlayOneShot(AudioClips[0]);
}
