#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "content/Rng.h"

namespace content {

namespace {

constexpr double PI = 3.14159265358979323846;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

/// Scales to `peak` of full range and converts.
std::vector<int16_t> ToPcm(const std::vector<double>& mix, double peak) {
  double top = 1e-9;
  for (double v : mix) top = std::max(top, std::abs(v));
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::lround(mix[i] / top * peak * 32767.0));
  return out;
}

/// Adds a tone into a loop of `mix.size()` samples from `start`, wrapping past the end so
/// the loop joins without a seam.
void AddTone(std::vector<double>& mix, double start, double seconds, double frequency, double gain, double attack,
             double decay) {
  const size_t n = mix.size();
  const auto first = static_cast<size_t>(start * SOUND_RATE);
  const auto count = static_cast<size_t>(seconds * SOUND_RATE);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SOUND_RATE;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / 0.3);
    // A little of the octave above gives the tone a soft, bell-like body.
    const double wave = std::sin(2 * PI * frequency * t) + 0.18 * std::sin(4 * PI * frequency * t);
    mix[(first + i) % n] += gain * envelope * wave;
  }
}

}  // namespace

std::vector<int16_t> SynthesiseClick() {
  const int count = SOUND_RATE * 45 / 1000;
  std::vector<double> mix(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SOUND_RATE;
    // A falling pitch with a very short rise reads as a soft tap, not a beep.
    const double pitch = 1400.0 - 5000.0 * t;
    mix[i] = std::min(1.0, t / 0.002) * std::exp(-t / 0.009) * std::sin(2 * PI * pitch * t);
  }
  return ToPcm(mix, 0.5);
}

std::vector<int16_t> SynthesiseMusic() {
  // C, A minor, F, G at 4 s each, four times: 64 s.
  const int chords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
  const int pentatonic[] = {60, 62, 64, 67, 69, 72, 74, 76};
  constexpr double CHORD_SECONDS = 4.0;
  constexpr int BARS = 16;
  std::vector<double> mix(static_cast<size_t>(CHORD_SECONDS * BARS * SOUND_RATE));
  Rng rng(20261223);
  int previous = 3;
  for (int bar = 0; bar < BARS; ++bar) {
    const int* chord = chords[bar % 4];
    const double at = bar * CHORD_SECONDS;
    for (int k = 0; k < 3; ++k) AddTone(mix, at, CHORD_SECONDS + 1.5, Midi(chord[k]), 0.10, 0.9, 3.5);
    AddTone(mix, at, CHORD_SECONDS + 1.0, Midi(chord[0] - 12), 0.12, 0.4, 2.5);
    // The melody walks the scale in small steps, resting now and then.
    for (int beat = 0; beat < 8; ++beat) {
      if (rng.Chance(0.3)) continue;
      previous = std::clamp(previous + rng.Int(-2, 2), 0, 7);
      AddTone(mix, at + beat * 0.5, 2.4, Midi(pentatonic[previous]), 0.16, 0.01, 0.6);
    }
  }
  return ToPcm(mix, 0.45);
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(bytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return out;
}

bool WriteSounds(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::pair<const char*, std::vector<int16_t>> sounds[] = {{"click.wav", SynthesiseClick()},
                                                                 {"music.wav", SynthesiseMusic()}};
  for (const auto& [name, samples] : sounds) {
    const std::vector<uint8_t> wav = EncodeWav(samples, SOUND_RATE);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    if (!out) {
      std::cerr << "content: cannot write " << (folder / name) << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace content
