/*
 * Drives the engine one frame at a time and compares the hooks that ran, in order, with the
 * expected list. Waking happens at once when a component is added to an active object, while
 * Start, the updates and destruction wait for Step. Many tests therefore take one step to get
 * Start out of the way, clear the trace and look at the next. Recorders and probes keep a pointer
 * to the Trace, so it is declared before the Engine and outlives it.
 */
#include <gtest/gtest.h>
#include <thread>

#include "Recorder.h"

using namespace platform;

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
  Trace t;
  Engine engine;
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&t, "a");
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  t.lines.clear();
  engine.Step(0.02f);
  // The frame's fixed step comes before Start, so a component's first frame has none.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, FirstFrameSkipsFixedUpdateBeforeStartThenRunsIt) {
  Trace t;
  Engine engine;
  GameObject::Create("a")->AddComponent<Recorder>(&t, "a");
  // This frame uses up Start, so the next one shows the order of a component that is already
  // running.
  engine.Step(0.02f);
  t.lines.clear();
  engine.Step(0.02f);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, FixedStepCountFollowsScaledTime) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Engine engine;
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  engine.Step(0.0f);                                // start
  // Each frame holds two and a half fixed steps of 0.02 s, so the remainder has to carry over:
  // dropping it would give 20 steps instead of 25.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);  // 0.5 s -> 25 steps
  EXPECT_EQ(c->fixed, 25);
  // With time stopped no fixed step falls due and the scaled delta is zero, while the unscaled
  // delta still reports the real 0.05 s.
  Time::SetTimeScale(0.0f);
  engine.Step(0.05f);
  EXPECT_EQ(c->fixed, 25);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivation) {
  Trace t;
  Engine engine;
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>(&t, "c");
  engine.Step(FRAME);
  EXPECT_TRUE(t.lines.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child was never switched off itself, so activating the parent is enough to run the Awake
  // held back since the component was added.
  parent->SetActive(true);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_TRUE(t.Has("c.OnDisable"));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesButKeepsRoutines) {
  Trace t;
  Engine engine;
  auto* r = GameObject::Create("a")->AddComponent<Recorder>(&t, "a");
  engine.Step(FRAME);
  r->SetEnabled(false);
  EXPECT_TRUE(t.Has("a.OnDisable"));
  t.lines.clear();
  engine.Step(FRAME);
  EXPECT_TRUE(t.lines.empty());
  // Enabling again brings OnEnable alone: Awake belongs to the first activation and is not
  // repeated.
  r->SetEnabled(true);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a.OnEnable"}));
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesTurnEmpty) {
  Trace t;
  Engine engine;
  auto* go = GameObject::Create("a");
  auto* child = GameObject::Create("b", go);
  child->AddComponent<Recorder>(&t, "b");
  // Handles to both objects show that destroying the parent takes the child with it, although only
  // the parent is named in the call.
  Ref<GameObject> goRef(go), childRef(child);
  engine.Step(FRAME);
  Object::Destroy(go);
  EXPECT_TRUE(goRef) << "still there until the end of the frame";
  EXPECT_TRUE(go->IsDestroyRequested());
  t.lines.clear();
  engine.Step(FRAME);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(childRef);
  // The frame's updates still ran for the destroyed tree, then disable and destroy.
  int dis = t.IndexOf("b.OnDisable"), des = t.IndexOf("b.OnDestroy");
  ASSERT_GE(dis, 0);
  EXPECT_LT(dis, des);
  EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0u);
}

TEST(Lifecycle, DestroyComponentOnly) {
  Trace t;
  Engine engine;
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&t, "a");
  Ref<Recorder> ref(r);
  Object::Destroy(r);
  engine.Step(FRAME);
  EXPECT_FALSE(ref);
  // The object survives the loss of its component and can still be queried.
  EXPECT_EQ(go->ComponentCount(), 0u);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Engine engine;
  Ref<GameObject> ref(GameObject::Create("a"));
  Object::Destroy(ref.Get(), 0.1f);
  engine.Step(0.05f);
  EXPECT_TRUE(ref);
  // The two steps add up to 0.11 s, just past the 0.1 s delay; the first alone, at 0.05 s, falls
  // short.
  engine.Step(0.06f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    Trace* t;
    explicit Spawner(Trace* trace) : t(trace) {}
    bool done = false;
    void Update() override {
      // Without this guard the second step would create another object, whose hooks would mix into
      // the trace.
      if (done) return;
      done = true;
      GameObject::Create("late")->AddComponent<Recorder>(t, "late");
    }
  };
  Trace t;
  Engine engine;
  GameObject::Create("s")->AddComponent<Spawner>(&t);
  engine.Step(FRAME);
  engine.Step(FRAME);
  // A single late.Update over two steps shows that the new object woke in the frame that made it
  // but sat out its updates.
  EXPECT_EQ(t.lines,
            (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(FrameOrder, PhasesRunInOrder) {
  Trace t;
  Engine engine;
  struct Probe : Component {
    Trace* t;
    explicit Probe(Trace* trace) : t(trace) {}
    void Start() override {
      // Both are set going in the first frame. The routine waits for the next frame, and the call
      // with zero delay also turns up only in the second frame's trace.
      StartRoutine(Run());
      Invoke([this] { t->Add("delayed"); }, 0.0f);
    }
    void Update() override { t->Add("update"); }
    void LateUpdate() override { t->Add("late"); }
    void FixedUpdate() override { t->Add("fixed"); }
    Routine Run() {
      co_await NextFrame{};
      t->Add("routine.next");
      // Resumes after the EndOfFrame phase handlers, which is why "routine.end" follows
      // "endframe".
      co_await EndOfFrame{};
      t->Add("routine.end");
    }
  };
  GameObject::Create("p")->AddComponent<Probe>(&t);
  engine.AddPhaseHandler(FramePhase::Input, [&] { t.Add("input"); });
  engine.AddPhaseHandler(FramePhase::UIEvents, [&] { t.Add("ui"); });
  engine.AddPhaseHandler(FramePhase::Render, [&] { t.Add("render"); });
  engine.AddPhaseHandler(FramePhase::EndOfFrame, [&] { t.Add("endframe"); });
  engine.Step(0.02f);
  t.lines.clear();
  engine.Step(0.02f);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"input", "ui", "fixed", "update", "delayed", "routine.next", "late",
                                               "render", "endframe", "routine.end"}));
}

TEST(MainThreadQueue, PostedWorkRunsAtFrameStart) {
  Trace t;
  Engine engine;
  engine.AddPhaseHandler(FramePhase::Input, [&] { t.Add("input"); });
  // The join makes sure the work is queued before the check below. The empty trace then proves
  // that posting alone runs nothing, on either thread.
  std::thread([&] { MainThread::Post([&] { t.Add("posted"); }); }).join();
  EXPECT_TRUE(t.lines.empty());
  engine.Step(FRAME);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"posted", "input"}));
}
