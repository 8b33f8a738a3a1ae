// The demonstration scene driven headless: three screens pushed with their buttons and
// popped with the back key, a recycled list of 500 rows, and the popup.
#include <gtest/gtest.h>

#include "app/DemoUi.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/widgets/Widgets.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Queued names all go out in the next poll and are then cleared, so one push_back is one key
// press. No key-up is sent.
struct KeySource : InputSource {
  std::vector<std::string> keys;
  void Poll(float, InputSink& sink) override {
    for (const auto& k : keys) sink.KeyDown(k);
    keys.clear();
  }
};

TEST(DemoUi, ScreensStackAndPopWithTheBackKey) {
  Engine engine;
  auto keys = std::make_shared<KeySource>();
  Input::Attach(engine, keys);
  app::RegisterDemoUiScene(engine);
  SceneManager::LoadScene(app::DEMO_UI_SCENE);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Step(FRAME);
  };
  frames(3);
  UIScreenManager* manager = UIScreenManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->screenStacks, std::vector<std::string>{"DemoHome"});

  ListView* list = manager->GetActiveScreen("DemoHome")->GetGameObject().GetComponentInChildren<ListView>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->RowCount(), 500);
  EXPECT_LT(list->CreatedCount(), 30);  // only the rows in view are built

  // Presses the button directly, without a touch, then runs 40 frames, about 0.67 s, so that a
  // transition can end before the next lookup. The screen must be active and hold a button of that
  // name.
  auto press = [&](const char* screen, const char* button) {
    manager->GetActiveScreen(screen)->GetGameObject().Find(button)->GetComponent<Button>()->Press();
    frames(40);
  };
  press("DemoHome", "Details");
  press("DemoDetails", "Settings");
  EXPECT_EQ(manager->screenStacks, (std::vector<std::string>{"DemoSettings", "DemoDetails", "DemoHome"}));
  EXPECT_EQ(manager->activeScreens.size(), 2u);  // the settings card is modal

  // The stack lists the newest screen first. The third press finds DemoHome alone and leaves it
  // there, so the last two entries are equal.
  const std::vector<std::vector<std::string>> afterEachBack = {{"DemoDetails", "DemoHome"}, {"DemoHome"}, {"DemoHome"}};
  for (const auto& expected : afterEachBack) {
    keys->keys.push_back("escape");
    frames(40);
    EXPECT_EQ(manager->screenStacks, expected);
    ASSERT_FALSE(manager->activeScreens.empty());
    EXPECT_EQ(manager->activeScreens.front()->ScreenName(), expected.front());
  }
  EXPECT_EQ(manager->activeScreens.size(), 1u);

  // Counted just before the press, because the popup becomes a new root of the scene rather than a
  // child of the screen.
  const size_t roots = SceneManager::ActiveScene()->RootCount();
  press("DemoHome", "Popup");
  EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), roots + 1);
}
}  // namespace
