/*
 * Register stores a screen builder under FOLDER, the location SetUp also gives the manager, so a
 * later Show by name can find it. Tests then call the manager directly or use BackKey, and Frame
 * moves the engine on. Active, Stack, Loaded and Screen read the manager's lists back in a form
 * that can be compared.
 */
#pragma once
// A scene with a screen manager whose screens come from test templates, driven frame by
// frame with a fixed frame time and scripted keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "ui/UIAnimations.h"
#include "ui/UIScreenManager.h"

inline constexpr float FRAME = 1.0f / 60.0f;

/// Hands queued key names to the next frame.
struct KeySource : platform::InputSource {
  std::vector<std::string> keys;
  void Poll(float, platform::InputSink& sink) override {
    for (const auto& k : keys) sink.KeyDown(k);
    keys.clear();
  }
};

/// Counts the back steps its override sees (what a subclass adds after the base).
class TestScreen : public AScreen {
 public:
  TestScreen() = default;
  TestScreen(const TestScreen&) = default;
  // Held by pointer, so a copied screen shares the counter of its source.
  std::shared_ptr<int> backs = std::make_shared<int>(0);
  void OnBack() override {
    // The base runs first, and the step is counted even when the base does nothing.
    AScreen::OnBack();
    ++*backs;
  }
};

// Designated initialisers must follow the order of these fields. The defaults give a plain screen
// that hides the others when shown.
struct ScreenSetup {
  bool modal = false, root = false, isSwitch = false;
  std::shared_ptr<const platform::AnimationClip> enterClip = nullptr, exitClip = nullptr;
  bool stateMachine = false;
};

class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr const char* FOLDER = "Tests/Screens";

  void SetUp() override {
    keys = std::make_shared<KeySource>();
    platform::Input::Attach(engine, keys);
    uiRoot = platform::GameObject::Create("Canvas");
    // No frame runs in SetUp, so a test can still set firstScreen before the manager starts.
    manager = platform::GameObject::Create("UIScreenManager")->AddComponent<UIScreenManager>();
    manager->uiRoot = uiRoot;
    manager->screenTemplateLocation = FOLDER;
  }

  static void Register(const std::string& name, ScreenSetup setup = {}) {
    // The setup is captured by value because the builder runs after Register has returned.
    platform::Templates::Register(std::string(FOLDER) + "/" + name, [setup](platform::GameObject& root) {
      auto* screen = root.AddComponent<TestScreen>();
      screen->isModal = setup.modal;
      screen->isRootScreen = setup.root;
      screen->isSwitch = setup.isSwitch;
      screen->enterClip = setup.enterClip;
      screen->exitClip = setup.exitClip;
      if (setup.stateMachine) root.AddComponent<platform::Animator>(UIAnimations::ScreenController());
    });
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(FRAME);
  }
  void BackKey() {
    keys->keys.push_back("escape");
    Frame();
  }

  std::vector<std::string> Active() const {
    std::vector<std::string> names;
    // A destroyed screen shows up as a visible placeholder instead of being dereferenced.
    for (const auto& s : manager->activeScreens) names.push_back(s ? s->ScreenName() : "<gone>");
    return names;
  }
  std::vector<std::string> Stack() const { return manager->screenStacks; }
  std::vector<std::string> Loaded() const {
    std::vector<std::string> names;
    for (const auto& [name, screen] : manager->loadedScreens)
      if (screen) names.push_back(name);
    return names;
  }
  TestScreen* Screen(const std::string& name) const {
    // Uses find because indexing the map would insert an empty entry. The result is null for a
    // name that is not loaded or a screen of another type.
    auto found = manager->loadedScreens.find(name);
    return found == manager->loadedScreens.end() ? nullptr : dynamic_cast<TestScreen*>(found->second.Get());
  }

  platform::Engine engine;
  std::shared_ptr<KeySource> keys;
  platform::GameObject* uiRoot = nullptr;
  UIScreenManager* manager = nullptr;
};

using Names = std::vector<std::string>;
