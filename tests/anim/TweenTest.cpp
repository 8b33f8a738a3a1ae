/*
 * Drives tweens frame by frame through an Engine and checks what they write to their targets and
 * when their callbacks run. Each test starts tweens, steps the engine, then compares transforms,
 * colours or the shared completed counter. Callbacks that must be told apart add different powers
 * of ten, so one total shows which of them ran. The tests also cover delays, cancelling, destroyed
 * targets and paused time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimTargets.h"
#include "platform/anim/Anim.h"

using namespace platform;

namespace {

// Members initialise in declaration order: the engine exists before the objects are created, and
// popup before box, which takes it as parent. Scale() reads the local scale, so the parent has no
// part in it.
struct TweenFixture : ::testing::Test {
  Engine engine;
  GameObject* popup = GameObject::Create("CanvasPopup");
  GameObject* box = GameObject::Create("Popup", popup);
  int completed = 0;
  float Scale() const { return box->GetTransform().LocalScale().x; }
};

TEST_F(TweenFixture, EaseOutBackOvershootsAndLandsOnTheEndWithOneCompletionCall) {
  box->GetTransform().SetLocalScale(Vec3{0.75f});
  TweenHandle appear = Tweener::Scale(box, Vec3{1}, 0.25f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
  float peak = 0;
  // Four steps of 0.05 s reach 0.2 of 0.25 s, so the tween must still be active; the fifth step
  // below ends it.
  for (int frame = 1; frame <= 4; ++frame) {
    engine.Step(0.05f);
    peak = std::max(peak, Scale());
  }
  EXPECT_GT(peak, 1.0f) << "a slight overshoot";
  EXPECT_TRUE(appear.IsActive());
  EXPECT_EQ(completed, 0);
  engine.Step(0.05f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().z, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(appear.IsActive());
  Frames(engine, 5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweener::Count(), 0u);
}

TEST_F(TweenFixture, EaseInBackPullsBackFirstAndTheCompletionCallMayDestroyTheObject) {
  // This reference turns false once the object is destroyed, which a plain pointer could not show.
  Ref<GameObject> whole = popup;
  // The scale runs from 1 down to 0.75, so an eased value below 0 pushes it above 1 at first.
  Tweener::Scale(box, Vec3{0.75f}, 0.25f).SetEase(Ease::InBack).OnComplete([&] { Object::Destroy(box->Parent()); });
  engine.Step(0.05f);
  EXPECT_GT(Scale(), 1.0f) << "in-back moves away from the end before heading there";
  Frames(engine, 3, 0.05f);
  EXPECT_TRUE(whole);
  engine.Step(0.05f);
  EXPECT_FALSE(whole) << "destroyed at the end of the frame the tween completed";
}

TEST_F(TweenFixture, PositionAlphaColourAndRotationTweensWithDelay) {
  GameObject* faded = GameObject::Create("Faded");
  auto* group = faded->AddComponent<Group>();
  GameObject* tinted = GameObject::Create("Tinted");
  auto* tint = tinted->AddComponent<Tint>();
  tint->color = Color{0.2f, 0.4f, 0.6f, 1};
  GameObject* colored = GameObject::Create("Colored");
  auto* recolor = colored->AddComponent<Tint>();

  box->GetTransform().SetLocalPosition({1, 0, 0});
  // Frames of 0.02 s use up the delay in five; the sixth is 0.2 of the way, giving x = 2 + 0.2 * 1
  // = 2.2 and y = 0.2 * 2 = 0.4. Had the start been read at creation, x would be 1.4.
  Tweener::MoveLocal(box, {3, 2, 0}, 0.1f).SetDelay(0.1f);
  Tweener::Move(popup, {0, -4, 0}, 0.1f);
  Tweener::RotateZ(popup, 90, 0.1f);
  Tweener::Fade(faded, 0, 0.1f);
  Tweener::Fade(tinted, 0, 0.1f).SetEase(Ease::OutQuad);
  Tweener::ColorTo(colored, Color{0, 0, 0, 1}, 0.1f);
  box->GetTransform().SetLocalPosition({2, 0, 0});  // the start value is read when moving starts

  Frames(engine, 5);
  EXPECT_NEAR(box->GetTransform().LocalPosition().x, 2, 1e-5f) << "still waiting for its delay";
  EXPECT_NEAR(popup->GetTransform().Position().y, -4, 1e-5f);
  // The box sits at local (2, 0, 0); its parent's quarter turn about z points that offset along y,
  // leaving world x at the parent's 0.
  EXPECT_NEAR(box->GetTransform().Position().x, 0, 1e-4f) << "rotated by 90 degrees";
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(tint->color, (Color{0.2f, 0.4f, 0.6f, 0})) << "a colour target fades its alpha only";
  EXPECT_EQ(recolor->color, (Color{0, 0, 0, 1}));
  Frames(engine, 1);
  EXPECT_NEAR(box->GetTransform().LocalPosition().x, 2.2f, 1e-4f);
  EXPECT_NEAR(box->GetTransform().LocalPosition().y, 0.4f, 1e-4f);
  Frames(engine, 4);
  EXPECT_EQ(box->GetTransform().LocalPosition(), (Vec3{3, 2, 0}));
}

TEST_F(TweenFixture, CancelledTweensAndTweensOfDestroyedTargetsEndWithoutTheirCompletionCall) {
  GameObject* other = GameObject::Create("Other");
  // The two tweens on box would add 1 each, kept adds 10 and dropped 100, so a total of 10 proves
  // that only kept completed.
  Tweener::Scale(box, Vec3{2}, 0.1f).OnComplete([&] { ++completed; });
  Tweener::MoveLocal(box, Vec3{2}, 0.1f).OnComplete([&] { ++completed; });
  TweenHandle kept = Tweener::Scale(other, Vec3{2}, 0.1f).OnComplete([&] { completed += 10; });
  TweenHandle dropped = Tweener::MoveLocal(other, Vec3{2}, 0.1f).OnComplete([&] { completed += 100; });
  Frames(engine, 2);
  EXPECT_TRUE(Tweener::IsTweening(box));
  EXPECT_EQ(Tweener::Cancel(box), 2);
  EXPECT_FALSE(Tweener::IsTweening(box));
  dropped.Cancel();
  dropped.SetEase(Ease::InBack).OnComplete([&] { completed += 1000; });  // ignored: it has ended
  // Taken after the cancel: the scale stays where the second frame left it, neither reset nor
  // moved to the end value.
  const float stoppedAt = Scale();
  Frames(engine, 5);
  EXPECT_FLOAT_EQ(Scale(), stoppedAt);
  EXPECT_EQ(completed, 10);
  EXPECT_FALSE(kept.IsActive());

  // The value tween and the delayed call have no target of their own to write to; passing other as
  // the last argument ties their life to it, so destroying it ends all three.
  Tweener::Scale(other, Vec3{3}, 0.1f).OnComplete([&] { ++completed; });
  Tweener::Value(
      0, 1, 0.1f, [](float) {}, other)
      .OnComplete([&] { ++completed; });
  Tweener::DelayedCall(
      0.1f, [&] { ++completed; }, other);
  Frames(engine, 2);
  Object::Destroy(other);
  Frames(engine, 10);
  EXPECT_EQ(completed, 10) << "ended quietly";
  EXPECT_EQ(Tweener::Count(), 0u);
}

TEST_F(TweenFixture, DelayedCallsAndValueTweensRunOnFrameTimeFromTheNextFrame) {
  std::vector<float> values;
  engine.Step(FRAME);
  Tweener::DelayedCall(0.1f, [&] { ++completed; });
  // 0.04 s is two frames: 15 at half way, then 20 along with the completion call. The zero-delay
  // call started there waits for frame three, even though its delay has already passed.
  Tweener::Value(10, 20, 0.04f, [&](float v) { values.push_back(v); }).OnComplete([&] {
    // Started from a completion call: runs from the next frame on.
    Tweener::DelayedCall(0, [&] { completed += 100; });
  });
  Frames(engine, 2);
  EXPECT_EQ(completed, 0);
  Frames(engine, 1);
  EXPECT_EQ(completed, 100) << "the call started on completion ran one frame later";
  Frames(engine, 1);
  EXPECT_EQ(completed, 100);
  Frames(engine, 1);
  EXPECT_EQ(completed, 101) << "0.1 s of 0.02 s frames is the fifth frame";
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values[0], 15);
  EXPECT_FLOAT_EQ(values[1], 20);

  // Three frames make 0.06 s of unscaled time, enough for the 0.05 s call, while the scaled one
  // gains nothing at time scale 0.
  Tweener::DelayedCall(0.05f, [&] { ++completed; }).SetUnscaledTime();
  Tweener::DelayedCall(0.05f, [&] { completed += 1000; });
  Time::SetTimeScale(0);
  Frames(engine, 3);
  Time::SetTimeScale(1);
  EXPECT_EQ(completed, 102) << "only the unscaled call ran while paused";
  // Drops the scaled call that is still waiting; otherwise the next five frames, 0.1 s, would run
  // it and add 1000.
  Tweener::CancelAll();
  Frames(engine, 5);
  EXPECT_EQ(completed, 102);
}

}  // namespace
