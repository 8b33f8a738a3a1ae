/*
 * Opens SDL audio and the mixer, remembers the outcome until Close, and hands out mixer channels
 * by number.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
enum class State { Untried, Open, Failed };
State state = State::Untried;
int channels = 0;
}  // namespace

bool AudioDevice::Open() {
  if (state != State::Untried) return state == State::Open;
  // Set before trying, so that each early return below leaves the failure remembered and later
  // calls do not log it again.
  state = State::Failed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silent");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio: the sound device cannot be opened (") + Mix_GetError() +
                 "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels = 0;
  Mix_AllocateChannels(0);
  state = State::Open;
  return true;
}

bool AudioDevice::IsOpen() { return state == State::Open; }

void AudioDevice::Close() {
  if (state == State::Open) {
    Mix_HaltChannel(-1);
    // Chunks are freed after playback has halted and before the mixer that made them closes.
    AudioClip::ReleaseAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state = State::Untried;
  channels = 0;
}

int AudioDevice::AllocateChannel() {
  if (state != State::Open) return -1;
  // The new channel's index is the old count: the first call allocates 1 channel and returns 0.
  Mix_AllocateChannels(channels + 1);
  return channels++;
}

}  // namespace platform
