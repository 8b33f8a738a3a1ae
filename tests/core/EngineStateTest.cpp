#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"

using namespace platform;

namespace {

std::vector<std::string> lifeLog;

// A module's state: counts what it saw, says when it goes.
struct Counter {
  int value = 0;
  ~Counter() { lifeLog.push_back("Counter gone at " + std::to_string(value)); }
};
struct Later {
  ~Later() { lifeLog.push_back("Later gone"); }
};

// A component that still uses its module's state in its destruction hook, as a renderer
// frees its draw item.
struct UsesCounter : Component {
  void OnDestroy() override {
    lifeLog.push_back("hook sees " + std::to_string(EngineState<Counter>().value));
    Component::OnDestroy();
  }
};

}  // namespace

TEST(EngineState, EachEngineHasItsOwnStateThatOutlivesItsObjects) {
  lifeLog.clear();
  {
    Engine engine;
    GameObject::Create("user")->AddComponent<UsesCounter>();
    EngineState<Counter>().value = 7;
    EngineState<Later>();
    EXPECT_EQ(&EngineState<Counter>(), &engine.State<Counter>());
  }
  // Destruction hooks first, then the states, newest first.
  EXPECT_EQ(lifeLog, (std::vector<std::string>{"hook sees 7", "Later gone", "Counter gone at 7"}));

  lifeLog.clear();
  Engine fresh;
  EXPECT_EQ(EngineState<Counter>().value, 0) << "a new engine starts from nothing";
}

TEST(EngineState, UseWithoutAnEngineIsReported) {
  LogCapture log(false);
  // Debug builds stop at the assert; release builds log and answer a store of last resort.
  EXPECT_DEBUG_DEATH(EngineState<Counter>().value = 1, "API misuse");
#ifdef NDEBUG
  EXPECT_TRUE(log.Contains("no Engine runs"));
#endif
}
