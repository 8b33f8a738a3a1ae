/*
 * Tests a ClipPlayer: clips are registered under a name, Play applies the first pose, and Frames
 * advances the clip until it ends, is stopped or its object is disabled. ScaleClip and the fixture
 * meet in the child "Content", whose x scale shows how far a clip has got.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AnimTargets.h"
#include "platform/anim/Anim.h"

using namespace platform;

namespace {

// The track's path is relative to the player's object, and the second key sets the clip's length.
std::shared_ptr<AnimationClip> ScaleClip(const std::string& name, float from, float to, float seconds) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->AddTrack(AnimationTrack("Content", AnimatedProperty::LocalScale).Key(0, from).Key(seconds, to));
  return clip;
}

struct ClipFixture : ::testing::Test {
  Engine engine;
  GameObject* screen = GameObject::Create("Screen");
  GameObject* content = GameObject::Create("Content", screen);
  ClipPlayer* player = screen->AddComponent<ClipPlayer>();
  float Scale() const { return content->GetTransform().LocalScale().x; }
};

TEST_F(ClipFixture, APlayedClipIsPlayingUntilTheUpdateThatReachesItsEnd) {
  player->AddClip(ScaleClip("exit", 1, 0, 0.1f), "ClipExit");
  ASSERT_TRUE(player->HasClip("ClipExit"));
  EXPECT_FALSE(player->IsPlaying());
  ASSERT_TRUE(player->Play("ClipExit"));
  EXPECT_TRUE(player->IsPlaying("ClipExit"));
  EXPECT_FLOAT_EQ(Scale(), 1) << "the first pose is applied at once";
  Frames(engine, 4);
  EXPECT_TRUE(player->IsPlaying());
  // 0.08 of 0.1 s has passed, so the scale is 1 - 0.8 = 0.2.
  EXPECT_NEAR(Scale(), 0.2f, 1e-4f);
  Frames(engine, 1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(Scale(), 0) << "the end pose stays";
  EXPECT_EQ(player->CurrentClipName(), "ClipExit");

  ASSERT_TRUE(player->Play("ClipExit"));
  EXPECT_FLOAT_EQ(Scale(), 1) << "Play starts over from the beginning";
  Frames(engine, 2);
  player->Stop();
  // Three more frames would reach the end at 0.1 s if the clip were still running; the scale stays
  // at its value for 0.04 s, which is 0.6.
  Frames(engine, 3);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(Scale(), 0.6f, 1e-4f) << "Stop leaves the pose where it was";
}

TEST_F(ClipFixture, ClipsAreFoundByTheirRegisteredNames) {
  LogCapture log(false);
  auto enter = ScaleClip("ScreenIn", 0, 1, 0.1f);
  player->AddClip(enter, "ClipEnter");
  player->AddClip(enter, "ClipEnter");
  // Without a second argument the clip goes by its own name; with one, as for "ScreenIn" above,
  // its own name finds nothing.
  player->AddClip(ScaleClip("PopUpApear", 0, 1, 0.1f));
  EXPECT_EQ(player->ClipCount(), 2u) << "a name is registered once";
  EXPECT_EQ(player->GetClip("ClipEnter"), enter.get());
  EXPECT_TRUE(player->HasClip("PopUpApear"));
  EXPECT_FALSE(player->HasClip("ScreenIn"));
  EXPECT_FALSE(player->Play("PopUpDisapear"));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(log.Count("no clip 'PopUpDisapear'"), 1u);
}

TEST_F(ClipFixture, LoopingClipsPlayUntilStoppedAndDisablingStops) {
  auto spinner = std::make_shared<AnimationClip>("Spin");
  spinner->SetLoop(true).AddTrack(AnimationTrack("Content", AnimatedProperty::RotationZ).Key(0, 0.0f).Key(0.1f, 90.0f));
  player->AddClip(spinner);
  player->Play("Spin");
  Frames(engine, 12);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(content->GetTransform().LocalEulerAngles().z, 36, 1e-2f) << "0.24 s is 0.04 s into the third round";
  screen->SetActive(false);
  EXPECT_FALSE(player->IsPlaying());
}

// The chained Play happens inside the first clip's end event, and the player must not then count
// itself as stopped. Flash has neither tracks nor a set length, so it lasts 0 s, yet it is playing
// until the next update, which runs its event and ends it.
TEST_F(ClipFixture, AnEndEventMayPlayTheNextClipAndZeroLengthClipsEndAtTheNextUpdate) {
  std::vector<std::string> calls;
  auto appear = ScaleClip("PopUpApear", 0, 1, 0.04f);
  appear->AddEvent(0.04f, "chain", [&](GameObject& owner) {
    calls.push_back("end");
    owner.GetComponent<ClipPlayer>()->Play("Flash");
  });
  auto flash = std::make_shared<AnimationClip>("Flash");
  flash->AddEvent(0, "flash", [&](GameObject&) { calls.push_back("flash"); });
  player->AddClip(appear);
  player->AddClip(flash);
  player->Play("PopUpApear");
  Frames(engine, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
  EXPECT_TRUE(player->IsPlaying("Flash"));
  Frames(engine, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"end", "flash"}));
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipFixture, CopiesShareTheClipsStartStoppedAndPlayOnTheirOwnTree) {
  player->AddClip(ScaleClip("in", 0, 1, 0.1f), "ClipEnter");
  player->defaultClip = "ClipEnter";
  player->playAutomatically = true;
  // Copying an inactive screen gives a copy that does not start playing until it is activated
  // below.
  screen->SetActive(false);
  GameObject* copy = GameObject::Instantiate(screen);
  auto* copied = copy->GetComponent<ClipPlayer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_EQ(copied->GetClip("ClipEnter"), player->GetClip("ClipEnter"));
  // Set after copying, so the 5 marks the original alone: a clip writing to the wrong tree would
  // overwrite it.
  content->GetTransform().SetLocalScale(Vec3{5});
  copy->SetActive(true);  // plays its default clip
  EXPECT_TRUE(copied->IsPlaying("ClipEnter"));
  Frames(engine, 5);
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_FLOAT_EQ(copy->Find("Content")->GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(Scale(), 5) << "the original's tree is left alone";
}

}  // namespace
