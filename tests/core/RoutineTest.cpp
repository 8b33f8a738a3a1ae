/*
 * Drives coroutines and delayed calls through an engine stepped by hand, and reads their progress
 * from a list of strings. The host's coroutines add lines around their waits, so the lines present
 * after a step show how far each one got. The engine's routine count tells whether a routine has
 * ended or been stopped. Each test starts with a new engine and a new host.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace platform;

namespace {
struct Host : Component {
  Trace* t = nullptr;
  Routine Child(std::string name) {
    t->Add(name + ".begin");
    co_await NextFrame{};
    t->Add(name + ".end");
  }
  // Each child takes one frame. Its end resumes the parent within the same step, so "a.end" and
  // "b.begin" come together.
  Routine Parent() {
    t->Add("parent.begin");
    co_await Child("a");
    co_await Child("b");
    t->Add("parent.end");
  }
  Routine Wait(float s) {
    co_await Seconds{s};
    t->Add("waited");
  }
  Routine Loop() {
    for (;;) {
      t->Add("tick");
      co_await NextFrame{};
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  // Reads the flag through the pointer when the condition is checked, so the flag has to outlive
  // the routine.
  Routine UntilFlag(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    t->Add("flag");
  }
};

struct RoutineFixture : ::testing::Test {
  // Declared before the engine and so destroyed after it: the host's routines write here.
  Trace t;
  Engine engine;
  Host* host = nullptr;
  void SetUp() override {
    host = GameObject::Create("host")->AddComponent<Host>();
    host->t = &t;
  }
};
}  // namespace

TEST_F(RoutineFixture, RunsAtOnceToFirstWaitThenOncePerFrame) {
  // Starting runs the loop to its first wait, which gives one tick; the two steps add one each,
  // three in all.
  host->StartRoutine(host->Loop());
  EXPECT_EQ(t.lines.size(), 1u);
  engine.Step(FRAME);
  engine.Step(FRAME);
  EXPECT_EQ(t.lines.size(), 3u);
}

TEST_F(RoutineFixture, NestedRoutinesRunToTheirEndInOrder) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(t.lines, (std::vector<std::string>{"parent.begin", "a.begin"}));
  engine.Step(FRAME);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"parent.begin", "a.begin", "a.end", "b.begin"}));
  engine.Step(FRAME);
  EXPECT_EQ(t.lines.back(), "parent.end");
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, SecondsCountScaledGameTime) {
  host->StartRoutine(host->Wait(0.1f));
  engine.Step(0.05f);
  EXPECT_FALSE(t.Has("waited"));
  // Unscaled time reaches 0.1 s with the next step, so a wait that ignored the scale would end
  // there.
  Time::SetTimeScale(0.5f);
  engine.Step(0.05f);  // 0.075 s of game time
  EXPECT_FALSE(t.Has("waited"));
  engine.Step(0.06f);  // 0.105 s
  EXPECT_TRUE(t.Has("waited"));
}

TEST_F(RoutineFixture, ZeroSecondsStillWaitsForTheNextFrame) {
  host->StartRoutine(host->Wait(0.0f));
  EXPECT_FALSE(t.Has("waited"));
  engine.Step(FRAME);
  EXPECT_TRUE(t.Has("waited"));
}

TEST_F(RoutineFixture, StopByHandleAllAndByOwner) {
  RoutineHandle h = host->StartRoutine(host->Loop());
  host->StopRoutine(h);
  engine.Step(FRAME);
  EXPECT_EQ(t.lines.size(), 1u);

  host->StartRoutine(host->Loop());
  host->StartRoutine(host->Loop());
  host->StopAllRoutines();
  EXPECT_EQ(engine.Routines().Count(), 0u);

  host->StartRoutine(host->Loop());
  Object::Destroy(&host->GetGameObject());
  // Destroy takes effect during the step, so the count is read after it; StopAllRoutines above
  // needed no step.
  engine.Step(FRAME);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, DeactivatingTheOwnerStopsItsRoutines) {
  host->StartRoutine(host->Loop());
  host->GetGameObject().SetActive(false);
  EXPECT_EQ(engine.Routines().Count(), 0u);
  LogCapture log(false);
  // A refused start returns handle 0.
  EXPECT_EQ(host->StartRoutine(host->Loop()), 0u);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineFixture, ExceptionEndsTheRoutineWithALogLine) {
  LogCapture log(false);
  host->StartRoutine(host->Throws());
  // One step passes the wait and reaches the throw; the exception does not come out of Step.
  engine.Step(FRAME);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, WaitUntilResumesWhenTheConditionHolds) {
  bool flag = false;
  host->StartRoutine(host->UntilFlag(&flag));
  engine.Step(FRAME);
  EXPECT_FALSE(t.Has("flag"));
  flag = true;
  engine.Step(FRAME);
  EXPECT_TRUE(t.Has("flag"));
}

TEST_F(RoutineFixture, DelayedCallsOnceRepeatingAndCancelled) {
  int once = 0, repeat = 0, cancelled = 0;
  host->Invoke([&] { ++once; }, 0.05f);
  DelayedCallHandle r = host->InvokeRepeating([&] { ++repeat; }, 0.0f, 0.1f);
  DelayedCallHandle c = host->Invoke([&] { ++cancelled; }, 0.01f);
  host->CancelInvoke(c);
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);  // 0.5 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(cancelled, 0);
  // One call at 0 s plus 0.5 / 0.1 = 5 more.
  EXPECT_EQ(repeat, 6) << "at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s";
  host->CancelInvoke(r);
  engine.Step(0.2f);
  EXPECT_EQ(repeat, 6);
  host->Invoke([&] { ++once; }, 0.05f);
  Object::Destroy(host);
  engine.Step(0.01f);  // destroyed at the end of this frame, before the call is due
  // With this step 0.11 s have passed since Invoke, more than the 0.05 s the call was waiting for.
  engine.Step(0.1f);
  EXPECT_EQ(once, 1) << "a call of a destroyed component never runs";
}
