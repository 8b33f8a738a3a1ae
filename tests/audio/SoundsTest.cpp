// The game's own synthesised sounds: the same samples on every build, a loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/Sounds.h"

namespace {

TEST(Sounds, TheSameSamplesOnEveryRun) {
  EXPECT_EQ(content::SynthesiseMusic(), content::SynthesiseMusic());
  EXPECT_EQ(content::SynthesiseClick(), content::SynthesiseClick());
}

TEST(Sounds, TheMusicLoopsWithoutAJumpAndTheClickIsShortAndSoft) {
  const std::vector<int16_t> music = content::SynthesiseMusic();
  ASSERT_GT(music.size(), 60u * content::SOUND_RATE);
  // Notes still ringing at the end go on at the start: the step across the join is like the
  // steps beside it, not a cut from sound to silence.
  const size_t n = music.size();
  int beside = 0;
  for (size_t i = 1; i <= 4; ++i)
    beside += std::abs(music[i] - music[i - 1]) + std::abs(music[n - i] - music[n - i - 1]);
  EXPECT_LE(std::abs(music.front() - music.back()), beside / 2 + 50);
  EXPECT_GT(std::abs(music.front()) + std::abs(music[1]), 0) << "the start carries the end's tails";
  EXPECT_GT(std::abs(music[music.size() / 2]) + std::abs(music[music.size() / 2 + 50]), 0) << "not silence";

  const std::vector<int16_t> click = content::SynthesiseClick();
  EXPECT_LT(click.size(), static_cast<size_t>(content::SOUND_RATE / 10));
  int peak = 0;
  for (int16_t s : click) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 20000);
  EXPECT_LT(std::abs(click.back()), 200) << "ends quietly, no pop";
}

TEST(Sounds, WaveFilesCarryTheirFormat) {
  const std::vector<uint8_t> wav = content::EncodeWav({1, -1, 2}, 22050);
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
  EXPECT_EQ(wav[40], 6);  // data bytes
}

}  // namespace
