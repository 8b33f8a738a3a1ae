/*
 * Runs the colouring scene on a real engine with a headless graphics device, so that a test can
 * open an artwork, advance time in fixed frames and look at the live screen. SetUp attaches the
 * services and registers the screen templates and the scene; Open then hands an artwork to the
 * gallery, loads the scene and steps until the palette stands. The look-ups for buttons and texts
 * read that screen, so Open has to come first.
 */
#pragma once
// The colouring scene with its real screen, headless, driven frame by frame.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "coloring_ui/AdManager.h"
#include "coloring_ui/ColoringSceneBuilder.h"
#include "coloring_ui/ColoringScreen.h"
#include "coloring_ui/ColoringScreenTemplates.h"
#include "coloring_ui/GameColoringHost.h"
#include "coloring_ui/PlayerData.h"
#include "core/HDWallpaper.h"
#include "engine/SVGManager.h"
#include "library/GalleryManager.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/DataFolder.h"
#include "platform/io/IO.h"
#include "platform/io/Settings.h"
#include "platform/services/Services.h"
#include "platform/widgets/Widgets.h"
#include "ui/UIScreenManager.h"

namespace coloring_ui_test {

using namespace platform;

// A fixture that cannot be read comes back as an empty string, so a wrong name raises no error
// here.
inline std::string ReadFixture(const std::string& name) {
  return platform::ReadFile(std::string(HF_TEST_SOURCE_DIR) + "/tests/coloring_ui/fixtures/" + name).value_or("");
}

/// No input: the tests call the handlers the widgets would.
class NoInput : public InputSource {
 public:
  void Poll(float, InputSink&) override {}
};

class ScreenSceneTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 30.0f;

  void SetUp() override {
    dataDir = testenv::FreshDataFolder("coloring-ui-tests");
    Settings::CloseShared();
    Application::SetInternetReachable(true);
    AdManager::SetAdsDisabledByFlag(false);
    engine = std::make_unique<Engine>();
    LocalAdNetwork::Shared().config.latencySeconds = 0;
    device = testenv::HeadlessDevice();
    // The skip returns from SetUp and the test body does not run, but TearDown still does, so it
    // has to cope with a null device.
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    Graphics::Attach(*engine);
    UiSystem::Attach(*engine);
    Input::Attach(*engine, std::make_shared<NoInput>());
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    RegisterColoringScreenTemplates();
    RegisterColoringScene(std::make_shared<GameColoringHost>());
  }

  void TearDown() override {
    // The engine goes before the device. Left to the destructor, members die in reverse order of
    // declaration and the device would go first.
    engine.reset();
    device.reset();
    Settings::CloseShared();
    DataFolder::SetOverride({});
  }

  /// Opens the artwork and runs frames until its palette is built and the overlay gone.
  void Open(const std::string& svg, eState state = eState::Basic, const std::string& description = "") {
    artwork.id = "art";
    artwork.svgData = svg;
    artwork.image_description = description;
    GalleryManager* gallery = GalleryManager::Instance();
    // The gallery is given the address of a fixture member, which is valid only as long as this
    // test object.
    gallery->CurrentSVG = &artwork;
    gallery->currentState = state;
    SceneManager::LoadScene("Coloring");
    // Waits at most 60 frames, two seconds of game time. Zero buttons would match zero colours
    // before anything is loaded, so the colour list must also be non-empty.
    for (int i = 0; i < 60 && !(Screen() && Screen()->buttons.size() == SVGManager::Instance()->colorsList.size() &&
                                !SVGManager::Instance()->colorsList.empty());
         ++i)
      Step();
    ASSERT_NE(Screen(), nullptr) << "the colouring screen was not shown";
    Step(20);  // the overlay fades
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(FRAME);
  }
  // Rounds to the nearest whole frame: 0.5 seconds gives 15 frames, and 0.01 seconds gives none.
  void Run(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

  ColoringScreen* Screen() const {
    UIScreenManager* manager = UIScreenManager::Instance();
    return manager ? dynamic_cast<ColoringScreen*>(manager->GetActiveScreen("ColoringScreen")) : nullptr;
  }
  // Needs a shown screen and an index within its buttons; neither is checked.
  PaletteButton* Button(int i) const { return Screen()->buttons[static_cast<size_t>(i)].Get(); }
  static bool Shown(const Component* c) { return c && c->GetGameObject().ActiveSelf(); }
  std::string HintText() const {
    return Screen()->hintBtn->GetGameObject().Find("text")->GetComponent<UIText>()->GetText();
  }
  /// Presses the palette button as a finger coming down on it would.
  void Press(int i) {
    PointerEventData data;
    Button(i)->OnPointerClick(data);
  }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
  HDWallpaper artwork;
};

}  // namespace coloring_ui_test
