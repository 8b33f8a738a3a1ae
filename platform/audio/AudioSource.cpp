/*
 * Plays clips on a mixer channel that is allocated at the first audible play and then kept. Play
 * and PlayOneShot both go through Begin, which records the request before checking whether it can
 * be heard.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace platform {

// A copy plays on a channel of its own.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), volume(o.volume) {}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  if (channel >= 0 && AudioDevice::IsOpen())
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void AudioSource::Begin(const AudioClipPtr& what, bool repeat) {
  ++plays;
  lastVolume = volume;
  lastClip = what;
  // A null clip still counts as a play but leaves the source not playing.
  playing = what != nullptr;
  if (!what || !what->Audible() || !AudioDevice::IsOpen()) return;
  if (channel < 0) channel = AudioDevice::AllocateChannel();
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  // The last argument counts repeats after the first pass: -1 loops without end, 0 plays once.
  Mix_PlayChannel(channel, what->Chunk(), repeat ? -1 : 0);
}

void AudioSource::Play() { Begin(clip, loop); }

void AudioSource::PlayOneShot(const AudioClipPtr& once) { Begin(once, false); }

void AudioSource::Stop() {
  playing = false;
  if (channel >= 0 && AudioDevice::IsOpen()) Mix_HaltChannel(channel);
}

bool AudioSource::IsPlaying() const {
  // The mixer knows when an audible clip has run out; a silent one reports playing until Stop.
  if (channel >= 0 && AudioDevice::IsOpen() && lastClip && lastClip->Audible()) return Mix_Playing(channel) != 0;
  return playing;
}

void AudioSource::Start() {
  Component::Start();
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  Stop();
  Component::OnDestroy();
}

}  // namespace platform
