/*
 * Decodes sounds into mixer chunks and tracks each living clip in a set, so that
 * AudioDevice::Close can free the chunks while the mixer is still open. Loading never returns
 * null: on failure the clip has no chunk and plays silent.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <set>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace platform {

namespace {
/// Every clip alive, so that closing the device frees their sound first.
std::set<AudioClip*>& LiveClips() {
  static std::set<AudioClip*> clips;
  return clips;
}
}  // namespace

AudioClip::AudioClip(std::string clipName) : name(std::move(clipName)) { LiveClips().insert(this); }

void AudioClip::ReleaseAll() {
  for (AudioClip* clip : LiveClips())
    if (clip->chunk) {
      Mix_FreeChunk(clip->chunk);
      // Cleared so that the destructor does not free the chunk a second time.
      clip->chunk = nullptr;
    }
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  auto clip = std::make_shared<AudioClip>(name);
  if (!AudioDevice::Open() || bytes.empty()) return clip;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the mixer close the stream itself, on failure too.
  clip->chunk = in ? Mix_LoadWAV_RW(in, 1) : nullptr;
  if (!clip->chunk) Log::Warning("audio: " + name + " is not a sound it can play (" + Mix_GetError() + ")");
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromResource(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = Resources::ReadBytes(path);
  if (!bytes) {
    Log::Warning("audio: no sound " + path + "; it plays silent");
    return std::make_shared<AudioClip>(path);
  }
  return FromBytes(path, *bytes);
}

AudioClip::~AudioClip() {
  LiveClips().erase(this);
  if (chunk) Mix_FreeChunk(chunk);
}

float AudioClip::Seconds() const {
  if (!chunk) return 0;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency == 0) return 0;
  // Bytes for one sample on all channels: 16-bit stereo gives 4, so at 44100 Hz a chunk of 88200
  // bytes lasts 0.5 seconds.
  const int bytesPerSample = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSample * frequency);
}

}  // namespace platform
