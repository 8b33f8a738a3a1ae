#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"

using namespace platform;

namespace {

struct Host : Component {
  Routine Once() { co_await NextFrame{}; }
};

}  // namespace

// Ids that were handed out and are spent (a call that ran, a routine that ended) may be used
// again harmlessly; ids never handed out are a caller's mistake: debug builds stop, release
// builds log and ignore the call. Event tokens stay lenient: unknown ones are ignored.
TEST(ApiEdges, IdsNeverHandedOutAreRefusedAndSpentOnesAreNot) {
  Engine engine;
  GameObject* object = GameObject::Create("host");
  Host* host = object->AddComponent<Host>();
  Event<> event;
  LogCapture log(false);

  const DelayedCallHandle call = engine.Calls().Schedule(0, [] {});
  const RoutineHandle routine = host->StartRoutine(host->Once());
  const EventToken token = event.Add([] {});
  engine.Step(FRAME);
  engine.Step(FRAME);
  EXPECT_FALSE(engine.Calls().IsPending(call));
  engine.Calls().Cancel(call);
  EXPECT_FALSE(engine.Routines().IsRunning(routine));
  engine.Routines().Stop(routine);
  event.Remove(token);
  event.Remove(token + 1);
  EXPECT_TRUE(log.Lines().empty());

  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"DelayedCalls::Cancel", [&] { engine.Calls().Cancel(call + 1); }},
      {"DelayedCalls::IsPending", [&] { EXPECT_FALSE(engine.Calls().IsPending(call + 1)); }},
      {"RoutineScheduler::Stop", [&] { engine.Routines().Stop(routine + 1); }},
      {"RoutineScheduler::IsRunning", [&] { EXPECT_FALSE(engine.Routines().IsRunning(routine + 1)); }},
      {"GameObject::ComponentAt", [&] { EXPECT_EQ(object->ComponentAt(object->ComponentCount()), nullptr); }},
  };
  for (const auto& c : cases) {
    EXPECT_DEBUG_DEATH(c.call(), "API misuse") << c.what;
#ifdef NDEBUG
    EXPECT_EQ(log.Count(c.what), 1u) << c.what;
#endif
  }
#ifdef NDEBUG
  // Each line names the module file that made the check.
  EXPECT_EQ(log.Count("(platform/core/DelayedCalls.cpp:"), 2u);
  EXPECT_EQ(log.Count("(platform/core/RoutineScheduler.cpp:"), 2u);
#endif
}
