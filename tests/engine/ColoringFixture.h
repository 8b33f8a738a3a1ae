#pragma once
// A headless colouring scene driven frame by frame, with scripted touches and a recording
// stand-in for the colouring screen.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "coloring_ui/ColoringSceneBuilder.h"
#include "core/HDWallpaper.h"
#include "core/ProgressFile.h"
#include "core/Utils.h"
#include "engine/ColoringCamera.h"
#include "engine/ColoringStandIn.h"
#include "engine/NumbersManager.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/io/IO.h"

namespace coloring_test {

using namespace platform;

/// Plays one queued action per frame; frames without an action change nothing.
class QueuedInput : public InputSource {
 public:
  std::deque<std::function<void(InputSink&)>> frames;
  void Poll(float, InputSink& sink) override {
    if (frames.empty()) return;
    auto action = std::move(frames.front());
    frames.pop_front();
    if (action) action(sink);
  }
};

/// Records every call the colouring logic makes of its screen.
class FakeScreen : public Component, public ColoringScreenPort {
 public:
  std::vector<std::string> calls;
  std::vector<int> completed;
  std::vector<std::string> messages;
  bool overlayRemoved = false;
  void PopulatePalette() override { calls.push_back("PopulatePalette"); }
  void SetButtonComplete(int colorID) override { completed.push_back(colorID); }
  void ActivateWon() override { calls.push_back("ActivateWon"); }
  void DisableSnapCenterButton() override { calls.push_back("DisableSnapCenterButton"); }
  void ShowSnapCenterButton() override { calls.push_back("ShowSnapCenterButton"); }
  void RemoveOverlay() override { overlayRemoved = true; }
  void SetLoadingText(const std::string& text) override { calls.push_back("SetLoadingText " + text); }
  void ShowTapContext(const std::string& text) override { messages.push_back(text); }
};

/// The scene's host, counting what the colouring logic tells the game around it.
class CountingHost : public ColoringStandIn {
 public:
  int changed = 0, interstitials = 0;
  int interstitialAdCounter = 1;
  void CurrentArtworkChanged() override { ++changed; }
  int InterstitialAdCounter() override { return interstitialAdCounter; }
  void ShowInterstitial() override { ++interstitials; }
};

inline std::string ReadFixture(const std::string& name) {
  return platform::ReadFile(std::string(HF_TEST_SOURCE_DIR) + "/tests/engine/fixtures/" + name).value_or("");
}

class ColoringTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 30.0f;

  void SetUp() override {
    dataDir = testenv::FreshDataFolder("engine-tests");
    engine = std::make_unique<Engine>();
    device = testenv::HeadlessDevice();
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    Graphics::Attach(*engine);
    input = std::make_shared<QueuedInput>();
    Input::Attach(*engine, input);
    GameObject* screenObject = GameObject::CreateHidden("ColoringScreen");
    screen = screenObject->AddComponent<FakeScreen>();
    host = std::make_shared<CountingHost>();
    host->artwork = &artwork;
    host->screen = screen;
    RegisterColoringScene(host);
  }

  void TearDown() override {
    engine.reset();
    device.reset();
    DataFolder::SetOverride({});
  }

  /// Opens the artwork in the colouring scene and runs frames until the import is done.
  void Open(const std::string& svg, const std::string& id = "art", eState state = eState::Basic) {
    artwork.id = id;
    artwork.svgData = svg;
    host->mode = state;
    screen->calls.clear();
    screen->completed.clear();
    screen->messages.clear();
    screen->overlayRemoved = false;
    SceneManager::LoadScene("Coloring");
    for (int i = 0; i < 30 && !screen->overlayRemoved; ++i) Step();
    ASSERT_TRUE(screen->overlayRemoved) << "the import did not finish";
    manager = SVGManager::Instance();
    camera = manager->cam.Get();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(FRAME);
  }

  /// Screen pixel of a point in view-box units of a 512-wide artwork.
  Vec2 ScreenOf(Vec2 viewBoxPoint) const {
    const Vec3 world{-2.56f + viewBoxPoint.x / 100.0f, 2.56f - viewBoxPoint.y / 100.0f, 0};
    const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  /// A finger down in one frame and up in the next, then one more frame. While zoomed in,
  /// the camera is first centred on the point so that it is on the screen.
  void Tap(Vec2 viewBoxPoint) {
    if (camera->cam->OrthographicSize() < camera->maxZoom)
      camera->GetTransform().SetPosition({-2.56f + viewBoxPoint.x / 100.0f, 2.56f - viewBoxPoint.y / 100.0f, -10});
    const Vec2 p = ScreenOf(viewBoxPoint);
    input->frames.push_back([p](InputSink& s) { s.FingerDown(0, p); });
    input->frames.push_back([p](InputSink& s) { s.FingerUp(0, p); });
    Step(3);
  }

  /// Shows less than CameraMaxZoom, so that the regions answer touches themselves.
  void ZoomIn(float size = 1.5f) { camera->cam->SetOrthographicSize(size); }

  SVGShape* Region(int id) const { return manager->ShapeAt(id); }

  PlayerArtworkData Saved(const std::string& file) const {
    std::ifstream in(dataDir / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string reason;
    auto record = ProgressFile::Decode(s.str(), reason);
    return record.value_or(PlayerArtworkData{});
  }
  bool SavedExists(const std::string& file) const { return std::filesystem::exists(dataDir / file); }

  void Save(const std::string& file, const PlayerArtworkData& record) { SVG::Utils::SerializeAndSave(record, file); }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
  std::shared_ptr<QueuedInput> input;
  HDWallpaper artwork;
  std::shared_ptr<CountingHost> host;
  FakeScreen* screen = nullptr;
  SVGManager* manager = nullptr;
  ColoringCamera* camera = nullptr;
};

}  // namespace coloring_test
