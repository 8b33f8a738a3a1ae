#pragma once
// platform/audio — sound through SDL2_mixer, silent when there is no device.
//
//   AudioDevice    opens the mixer once; a missing or broken device leaves the game silent
//   AudioClip      a decoded sound (WAV) ready to play
//   AudioSource    a component that plays clips on its own channel at its own volume
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
