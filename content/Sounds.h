#pragma once
// The game's own sounds, synthesised: a soft click and a calm background loop.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace content {

/// Samples per second of both sounds (mono, 16-bit).
inline constexpr int SOUND_RATE = 22050;

/// A short soft tick, about 45 ms.
std::vector<int16_t> SynthesiseClick();
/// About 64 s of slow chords and a plucked pentatonic melody whose last notes ring into the
/// first samples, so that playing it in a loop has no seam. Same samples on every run.
std::vector<int16_t> SynthesiseMusic();
/// Mono 16-bit PCM as a RIFF/WAVE file.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);
/// Writes "click.wav" and "music.wav" into `folder`; false (with a message) when it cannot.
bool WriteSounds(const std::filesystem::path& folder);

}  // namespace content
