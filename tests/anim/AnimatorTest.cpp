/*
 * Tests how an Animator moves through the states of an AnimatorController and applies their clips
 * to an object tree. The first fixture checks poses on a screen, its panel and title, driven by
 * triggers and Play; the second records clip events as "owner:event" strings to check their order,
 * timing and number. Time passes through Frames, so the expected values follow from the count of
 * 0.02 s steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AnimTargets.h"
#include "platform/anim/Anim.h"

using namespace platform;

namespace {

using Calls = std::vector<std::string>;

std::shared_ptr<AnimationClip> Clip(const std::string& name) { return std::make_shared<AnimationClip>(name); }

/// A screen with a panel under it: "Intro" scales the panel in, "Outro" fades it out and
/// ends in "IdleOutro", as the screen manager drives screens.
struct ScreenFixture : ::testing::Test {
  Engine engine;
  GameObject* screen = GameObject::Create("Screen");
  GameObject* panel = GameObject::Create("Panel", screen);
  GameObject* title = GameObject::Create("Title", panel);
  Group* group = panel->AddComponent<Group>();
  Tint* tint = title->AddComponent<Tint>();
  Calls calls;

  // Each call builds new clips and a new controller. Track paths start at the animator's object,
  // so "Panel/Title" is the title under the panel. No length is set, so the last key ends a clip:
  // 0.1 s for Intro, 0.2 s for Outro.
  std::shared_ptr<AnimatorController> ScreenController() {
    auto intro = Clip("Intro");
    intro->AddTrack(AnimationTrack("Panel", AnimatedProperty::LocalScale).Key(0, 0.5f).Key(0.1f, 1.0f));
    auto outro = Clip("Outro");
    outro->AddTrack(AnimationTrack("Panel", AnimatedProperty::Alpha).Key(0, 1.0f).Key(0.2f, 0.0f));
    outro->AddTrack(
        AnimationTrack("Panel/Title", AnimatedProperty::Color).Key(0, Color::White()).Key(0.2f, Color{1, 0, 0, 1}));
    auto controller = std::make_shared<AnimatorController>();
    // Idle is added first and is therefore the state the animator starts in.
    controller->AddLayer()
        .AddState("Idle")
        .AddState("Intro", intro)
        .AddState("Outro", outro)
        .AddState("IdleOutro")
        .AddAnyStateTransition("Intro", "Intro")
        .AddAnyStateTransition("Outro", "Outro")
        .AddExitTransition("Intro", "Idle")
        .AddExitTransition("Outro", "IdleOutro");
    return controller;
  }
};

TEST_F(ScreenFixture, TriggersMoveBetweenNamedStatesAndExitTimeEndsThem) {
  auto* animator = screen->AddComponent<Animator>(ScreenController());
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  animator->SetTrigger("Outro");
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "a trigger acts at the animator's next update";
  Frames(engine, 5);
  EXPECT_EQ(animator->CurrentStateName(), "Outro");
  EXPECT_FALSE(animator->IsTriggerSet("Outro")) << "the transition consumed the trigger";
  // The frame that takes the trigger already spends its time in Outro: 5 × 0.02 s is 0.1 s of 0.2
  // s, so alpha and green are both halfway from 1 to 0.
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(tint->color.g, 0.5f, 1e-4f);

  // 0.2 s of 0.02 s frames reach the end exactly in the tenth frame, which shows the end pose.
  Frames(engine, 5);
  EXPECT_EQ(animator->CurrentStateName(), "IdleOutro");
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(tint->color, (Color{1, 0, 0, 1}));

  animator->SetTrigger("Intro");
  animator->SetTrigger("Unused");
  Frames(engine, 1);
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  EXPECT_TRUE(animator->IsTriggerSet("Unused")) << "a trigger no transition takes stays set";
  // One frame is 0.02 s of Intro's 0.1 s, so the scale is 0.5 + 0.2 × 0.5 = 0.6; four more frames
  // reach the end and the exit to Idle.
  EXPECT_NEAR(panel->GetTransform().LocalScale().x, 0.6f, 1e-4f);
  Frames(engine, 4);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().y, 1);
}

TEST_F(ScreenFixture, PlayStartsAStateFromItsStartEvenWhenItIsCurrent) {
  LogCapture log(false);
  auto* animator = screen->AddComponent<Animator>(ScreenController());
  ASSERT_TRUE(animator->Play("Outro"));
  EXPECT_FLOAT_EQ(group->alpha, 1) << "the first pose is applied at once";
  Frames(engine, 6);
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
  ASSERT_TRUE(animator->Play("Outro"));
  EXPECT_EQ(animator->CurrentStateName(), "Outro");
  EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // The third argument is a fraction of the clip, not seconds: 0.5 of 0.2 s is 0.1 s, where alpha
  // is 0.5.
  ASSERT_TRUE(animator->Play("Outro", 0, 0.5f));
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);

  EXPECT_FALSE(animator->Play("NoSuchState"));
  EXPECT_FALSE(animator->Play("Outro", 3));
  EXPECT_EQ(log.Count("no state 'NoSuchState'"), 1u);
  EXPECT_EQ(animator->CurrentStateName(), "Outro") << "a refused Play changes nothing";
}

// Switching the object off and on drops both the state and the pending trigger, so a trigger set
// before the switch cannot start Intro afterwards. With keepStateOnDisable the state survives.
TEST_F(ScreenFixture, DisablingReturnsToTheDefaultStateUnlessAskedToKeepIt) {
  auto* animator = screen->AddComponent<Animator>(ScreenController());
  animator->Play("Outro");
  animator->SetTrigger("Intro");
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Intro"));

  animator->keepStateOnDisable = true;
  animator->Play("Outro");
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Outro");
}

// Title is destroyed two frames into Outro, which leaves the "Panel/Title" colour track without a
// target. The alpha track must keep its timing, the exit must still happen and nothing may be
// logged.
TEST_F(ScreenFixture, ATargetDestroyedOrMissingIsSkippedQuietly) {
  LogCapture log(false);
  auto* animator = screen->AddComponent<Animator>(ScreenController());
  animator->SetTrigger("Outro");
  Frames(engine, 2);
  Object::Destroy(title);
  Frames(engine, 3);
  EXPECT_EQ(animator->CurrentStateName(), "Outro");
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f) << "the other tracks go on";
  Frames(engine, 5);
  EXPECT_EQ(animator->CurrentStateName(), "IdleOutro");
  EXPECT_TRUE(log.Lines().empty());
}

// At time scale 0 the scaled animator still takes its transition but stays at time 0, while the
// unscaled one runs 12 × 0.02 = 0.24 s, past Outro's 0.2 s. The second tree has no title or group,
// so its state advances without anything to write to.
TEST_F(ScreenFixture, UnscaledTimeRunsWhileTheGameIsPaused) {
  auto* scaled = screen->AddComponent<Animator>(ScreenController());
  GameObject* other = GameObject::Create("Other");
  GameObject::Create("Panel", other);
  auto* unscaled = other->AddComponent<Animator>(ScreenController());
  unscaled->unscaledTime = true;
  scaled->SetTrigger("Outro");
  unscaled->SetTrigger("Outro");
  Time::SetTimeScale(0);
  Frames(engine, 12);
  Time::SetTimeScale(1);
  EXPECT_EQ(scaled->CurrentStateName(), "Outro");
  EXPECT_FLOAT_EQ(scaled->CurrentStateTime(), 0);
  EXPECT_EQ(unscaled->CurrentStateName(), "IdleOutro");
}

struct EventFixture : ::testing::Test {
  Engine engine;
  GameObject* root = GameObject::Create("Switcher");
  Calls calls;

  // The handler keeps a pointer to the fixture, so it must not run after the fixture is gone. The
  // owner's name is read when the event runs, which tells a copy from its template.
  std::function<void(GameObject&)> Record(const std::string& what) {
    return [this, what](GameObject& owner) { calls.push_back(owner.Name() + ":" + what); };
  }
};

TEST_F(EventFixture, EventsRunAtTheirTimesIncludingTheStartAndTheEnd) {
  auto fade = Clip("FadeOut");
  fade->SetLength(0.1f)
      .AddEvent(0, "start", Record("start"))
      .AddEvent(0.05f, "middle", Record("middle"))
      .AddEvent(0.1f, "OnFadeOutComplete", Record("end"));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Idle").AddState("FadeOut", fade);
  auto* animator = root->AddComponent<Animator>(controller);

  animator->Play("FadeOut");
  EXPECT_TRUE(calls.empty()) << "events run as time passes, not in Play";
  // The first step covers 0 to 0.02 s including its starting point; three steps reach 0.06 s, past
  // the middle event, and five reach 0.1 s.
  Frames(engine, 1);
  EXPECT_EQ(calls, (Calls{"Switcher:start"}));
  Frames(engine, 2);
  EXPECT_EQ(calls, (Calls{"Switcher:start", "Switcher:middle"}));
  Frames(engine, 2);
  EXPECT_EQ(calls.back(), "Switcher:end") << "an event at the very end runs when the end is reached";
  Frames(engine, 10);
  EXPECT_EQ(calls.size(), 3u) << "a state held at its end runs its end event once";
  EXPECT_EQ(animator->CurrentStateName(), "FadeOut");
}

// Blink is the first state and starts without Play. A single 0.02 s frame passes through three
// states: Blink uses 0.005 s, Flash 0.01 s and the clipless Empty none. Events at the end of Blink
// and the start of Flash must both run on the way.
TEST_F(EventFixture, StatesShorterThanAFrameRunTheirEventsAndPassOnTheTimeLeft) {
  auto blink = Clip("Blink");
  blink->SetLength(0.005f).AddEvent(0.005f, "blink", Record("blink"));
  auto flash = Clip("Flash");
  flash->SetLength(0.01f).AddEvent(0, "flash", Record("flash"));
  auto hold = Clip("Hold");
  hold->SetLength(1);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer()
      .AddState("Blink", blink)
      .AddState("Flash", flash)
      .AddState("Empty")
      .AddState("Hold", hold)
      .AddExitTransition("Blink", "Flash")
      .AddExitTransition("Flash", "Empty")
      .AddExitTransition("Empty", "Hold");
  auto* animator = root->AddComponent<Animator>(controller);
  Frames(engine, 1);
  EXPECT_EQ(calls, (Calls{"Switcher:blink", "Switcher:flash"}));
  EXPECT_EQ(animator->CurrentStateName(), "Hold");
  EXPECT_NEAR(animator->CurrentStateTime(), 0.005f, 1e-5f) << "0.02 - 0.005 - 0.01 s go on in Hold";
}

TEST_F(EventFixture, LoopingStatesRunTheirEventsEveryRoundAndExitTimeMayCountRounds) {
  auto spin = Clip("Spin");
  spin->SetLength(0.04f).SetLoop(true).AddEvent(0.03f, "tick", Record("tick"));
  spin->AddTrack(AnimationTrack("", AnimatedProperty::RotationZ).Key(0, 0.0f).Key(0.04f, 180.0f));
  auto controller = std::make_shared<AnimatorController>();
  // The exit time counts rounds of the clip, not seconds: 2.5 × 0.04 s = 0.1 s, reached in the
  // fifth frame.
  controller->AddLayer().AddState("Spin", spin).AddState("Done").AddExitTransition("Spin", "Done", 2.5f);
  auto* animator = root->AddComponent<Animator>(controller);
  Frames(engine, 1);
  // Half a round, 0.02 of 0.04 s, turns half of 180 degrees.
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().z, 90, 1e-2f);
  // Four frames in all are 0.08 s, two full rounds, with ticks at 0.03 and 0.07 s.
  Frames(engine, 3);
  EXPECT_EQ(calls, (Calls{"Switcher:tick", "Switcher:tick"}));
  EXPECT_EQ(animator->CurrentStateName(), "Spin");
  Frames(engine, 1);  // 0.1 s = 2.5 rounds
  EXPECT_EQ(animator->CurrentStateName(), "Done");
  EXPECT_EQ(calls.size(), 2u) << "the third round's tick at 0.11 s is never reached";
}

TEST_F(EventFixture, AnEventThatPlaysAnotherStateEndsTheOldStatesStep) {
  auto controller = std::make_shared<AnimatorController>();
  auto fadeOut = Clip("FadeOut");
  auto fadeIn = Clip("FadeIn");
  // The event handler captures this variable by reference, so it has to be assigned before the
  // first frame runs.
  Animator* animator = nullptr;
  fadeOut->SetLength(0.02f)
      .AddEvent(0.02f, "switch", [&](GameObject&) { animator->Play("FadeIn"); })
      .AddEvent(0.02f, "late", Record("late"));
  fadeIn->SetLength(0.1f).AddEvent(0, "in", Record("in"));
  controller->AddLayer()
      .AddState("FadeOut", fadeOut)
      .AddState("FadeIn", fadeIn)
      .AddState("Gone")
      .AddExitTransition("FadeOut", "Gone");
  animator = root->AddComponent<Animator>(controller);
  // The switch event falls at the very end of FadeOut, together with the "late" event and the exit
  // to Gone, and Play must win over both. No time is left in the frame, so FadeIn's start event
  // waits for the next one.
  Frames(engine, 1);
  EXPECT_EQ(animator->CurrentStateName(), "FadeIn") << "the exit transition is not taken over the Play";
  EXPECT_TRUE(calls.empty()) << "later events of the left state do not run";
  Frames(engine, 1);
  EXPECT_EQ(calls, (Calls{"Switcher:in"}));
}

TEST_F(EventFixture, TriggerTransitionsFromTheCurrentStateAndSecondLayers) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer()
      .AddState("A")
      .AddState("B")
      .AddState("C")
      .AddTriggerTransition("A", "B", "go")
      .AddTriggerTransition("B", "C", "go");
  // This transition names a target and a trigger but no source state. Loop is already current, so
  // taking it would mean going from Loop to itself.
  AnimatorTransition self;
  self.to = "Loop";
  self.trigger = "again";
  self.canTransitionToSelf = false;
  controller->AddLayer("Overlay").AddState("Loop", Clip("L")).AddTransition(self);
  auto* animator = root->AddComponent<Animator>(controller);
  animator->SetTrigger("go");
  Frames(engine, 1);
  EXPECT_EQ(animator->CurrentStateName(0), "B") << "one transition per frame";
  animator->SetTrigger("go");
  animator->SetTrigger("again");
  Frames(engine, 1);
  EXPECT_EQ(animator->CurrentStateName(0), "C");
  EXPECT_EQ(animator->CurrentStateName(1), "Loop");
  EXPECT_TRUE(animator->IsTriggerSet("again")) << "no transition to itself was allowed";
  EXPECT_EQ(animator->CurrentStateName(5), "");
}

// Works on the controller alone, without an engine. The second "A" adds no state, and the two
// transitions, one with an unknown target and one with an unknown source, leave a log line each
// and are not stored.
TEST(AnimatorController, TransitionsNamingUnknownStatesAreRefused) {
  LogCapture log(false);
  AnimatorController controller;
  controller.AddLayer()
      .AddState("A")
      .AddState("A")
      .AddExitTransition("A", "Nowhere")
      .AddTriggerTransition("Nowhere", "A", "t");
  EXPECT_EQ(controller.Layer(0).States().size(), 1u);
  EXPECT_TRUE(controller.Layer(0).Transitions().empty());
  EXPECT_EQ(log.Count("unknown state"), 2u);
}

TEST_F(EventFixture, InstantiatedCopiesAnimateTheirOwnTreeAndCallTheirOwnObject) {
  auto outro = Clip("Outro");
  outro->AddTrack(AnimationTrack("Box", AnimatedProperty::Active).Key(0, 1.0f).Key(0.04f, 0.0f));
  outro->AddTrack(AnimationTrack("Box", AnimatedProperty::LocalPosition).Key(0, Vec3{0}).Key(0.04f, Vec3{4, 2, 0}));
  outro->AddEvent(0.04f, "done", Record("done"));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Idle").AddState("Outro", outro).AddAnyStateTransition("Outro", "Outro");

  GameObject* original = GameObject::Create("Template");
  GameObject* box = GameObject::Create("Box", original);
  auto* animator = original->AddComponent<Animator>(controller);
  animator->speed = 2;
  // Switched off before copying, so the copy starts inactive too and the template itself does not
  // animate.
  original->SetActive(false);

  GameObject* copy = GameObject::Instantiate(original);
  copy->SetName("Copy");
  copy->SetActive(true);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Controller(), controller) << "copies share the definition";
  EXPECT_EQ(copied->CurrentStateName(), "Idle");
  copied->SetTrigger("Outro");
  // At speed 2 one frame covers 0.04 s, the whole clip: the box reaches its last position, goes
  // inactive and the end event runs.
  Frames(engine, 1);
  EXPECT_EQ(copy->Find("Box")->GetTransform().LocalPosition(), (Vec3{4, 2, 0})) << "speed 2 was copied";
  EXPECT_FALSE(copy->Find("Box")->ActiveSelf());
  EXPECT_EQ(calls, (Calls{"Copy:done"}));
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(box->GetTransform().LocalPosition(), (Vec3{0}));
}

}  // namespace
