#pragma once
// A component that plays sound at its own volume.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

/// Owns one mixer channel while the device is open. Volume is 0..1 and applies at once to
/// what is playing. Everything is counted even when the device is silent, so tests can see
/// what would have been heard.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  /// The clip Play plays.
  AudioClipPtr clip;
  /// Play repeats the clip without end.
  bool loop = false;
  /// Play is called when the component starts.
  bool playOnAwake = false;

  float GetVolume() const { return volume; }
  /// Clamped to 0..1.
  void SetVolume(float value);
  /// Starts `clip` from its beginning.
  void Play();
  /// Plays `once` one time on this source's channel.
  void PlayOneShot(const AudioClipPtr& once);
  void Stop();
  /// Whether Play or PlayOneShot has started something that has not been stopped (a silent
  /// source answers by what was asked).
  bool IsPlaying() const;

  /// Number of Play and PlayOneShot calls, and the volume and clip of the last one.
  int PlayCount() const { return plays; }
  float LastPlayVolume() const { return lastVolume; }
  const AudioClip* LastClip() const { return lastClip.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Begin(const AudioClipPtr& what, bool repeat);
  int channel = -1;
  float volume = 1;
  int plays = 0;
  float lastVolume = 0;
  AudioClipPtr lastClip;
  bool playing = false;
};

}  // namespace platform
