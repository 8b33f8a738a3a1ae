// Sound through SDL2_mixer on SDL's dummy driver, and a game that plays on silently when the
// device cannot be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/Sounds.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"

namespace {

using namespace platform;

/// Restores the test's driver and closes the device after each case.
class AudioTest : public ::testing::Test {
 protected:
  // The value is copied into a string because a later setenv may invalidate the pointer from
  // getenv. Closing the device makes the next Open() start afresh with the driver the case chose.
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver = driver ? driver : "";
    AudioDevice::Close();
  }
  void TearDown() override {
    AudioDevice::Close();
    // An unset variable was saved as an empty string, so it is removed again rather than set to
    // nothing.
    if (savedDriver.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
  }
  std::string savedDriver;
};

TEST_F(AudioTest, OurClipsDecodeAndALoopingSourcePlaysAtItsVolume) {
  ASSERT_TRUE(AudioDevice::Open());
  AudioClipPtr music = AudioClip::FromBytes("music",
                                            content::EncodeWav(content::SynthesiseMusic(), content::SOUND_RATE));
  ASSERT_TRUE(music->Audible());
  EXPECT_NEAR(music->Seconds(), 64.0f, 0.1f);

  Engine engine;
  auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
  source->clip = music;
  source->loop = true;
  source->playOnAwake = true;
  source->SetVolume(0);
  // playOnAwake takes effect through the engine, so one step is needed before the source can be
  // playing.
  engine.Step(1.0f / 30.0f);
  EXPECT_TRUE(source->IsPlaying()) << "a source at volume 0 still plays";
  EXPECT_EQ(source->PlayCount(), 1);
  // Volumes are clamped to at most 1, so 2 reads back as 1.
  source->SetVolume(2);
  EXPECT_EQ(source->GetVolume(), 1.0f);
}

TEST_F(AudioTest, NoDeviceMeansSilenceWithOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log(false);
  EXPECT_FALSE(AudioDevice::Open());
  // The second attempt fails too but must not log again; the count below covers both calls.
  EXPECT_FALSE(AudioDevice::Open());
  EXPECT_EQ(log.Count("the game plays silent"), 1u);

  AudioClipPtr click = AudioClip::FromBytes("click",
                                            content::EncodeWav(content::SynthesiseClick(), content::SOUND_RATE));
  EXPECT_FALSE(click->Audible());
  Engine engine;
  auto* source = GameObject::Create("Effects")->AddComponent<AudioSource>();
  // A play request is counted and its clip remembered even with no device, so game code need not
  // ask whether sound works.
  source->PlayOneShot(click);
  EXPECT_EQ(source->PlayCount(), 1);
  EXPECT_EQ(source->LastClip(), click.get());
}

TEST_F(AudioTest, AFileThatIsNotASoundPlaysSilently) {
  LogCapture log(false);
  // Starts like a wave file but stops after seven bytes, so a check of the first four letters
  // alone would accept it.
  AudioClipPtr clip = AudioClip::FromBytes("broken", {'R', 'I', 'F', 'F', 1, 2, 3});
  EXPECT_FALSE(clip->Audible());
  EXPECT_TRUE(log.Contains("broken is not a sound"));
  // A missing resource still yields a clip object, just one that is not audible, so callers can
  // use the result without a null check.
  EXPECT_FALSE(AudioClip::FromResource("Sounds/none.wav")->Audible());
}

}  // namespace
