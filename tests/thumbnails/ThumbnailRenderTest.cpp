// Thumbnails rendered off screen, checked by the pixels of the picture and of its file.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Utils.h"
#include "library/ThumbnailLoader.h"
#include "library/ThumbnailRenderer.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"

using namespace platform;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Regions of quadrants.svg in view-box units: red, the red-to-blue gradient, green, the
// magenta square (a marker: no region) and the blue corner inside it.
const Vec2 RED{64, 64}, GRADIENT_LEFT{270, 64}, GRADIENT_RIGHT{500, 64}, GREEN{64, 320}, MAGENTA{300, 300},
    BLUE{470, 470}, LINE{64, 200};

class ThumbnailRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = testenv::FreshDataFolder("thumbnail-render");
    engine = std::make_unique<Engine>();
    device = testenv::HeadlessDevice();
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    Graphics::Attach(*engine);
    GameObject* gallery = GameObject::Create("gallery");
    loader = gallery->AddComponent<ThumbnailLoader>();
    renderer = gallery->AddComponent<ThumbnailRenderer>();
    renderer->loader = loader;
    loader->OnImageLoaded.Add([this](const std::string& name, TexturePtr) { delivered.push_back(name); });
    record.id = "quad";
    record.svgData = ReadFile(std::string(HF_TEST_SOURCE_DIR) + "/tests/thumbnails/fixtures/quadrants.svg");
  }
  void TearDown() override {
    engine.reset();
    device.reset();
    DataFolder::SetOverride({});
  }

  /// Renders and runs frames until the picture is delivered.
  void Render(eState mode) {
    delivered.clear();
    renderer->CreateImage(&record, record.svgData, mode);
    RunWhileBusy();
    ASSERT_EQ(delivered, std::vector<std::string>{record.id});
  }
  /// Frames until the renderer is idle. Planning runs on worker threads, so frames wait for
  /// it in real time (at most about ten seconds).
  void RunWhileBusy() {
    for (int i = 0; i < 10000 && renderer->Busy(); ++i) {
      engine->Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// The rendered pixel at a view-box point (texture rows run bottom up).
  Color32 At(Vec2 p) const {
    return record.wallpaper_image->GetPixel(static_cast<int>(p.x * 300 / 512), 299 - static_cast<int>(p.y * 300 / 512));
  }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
  ThumbnailLoader* loader = nullptr;
  ThumbnailRenderer* renderer = nullptr;
  HDWallpaper record;
  std::vector<std::string> delivered;
};

void ExpectNear(Color32 actual, Color32 expected, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(actual.r, expected.r, 12);
  EXPECT_NEAR(actual.g, expected.g, 12);
  EXPECT_NEAR(actual.b, expected.b, 12);
}

const Color32 WHITE(255, 255, 255, 255), RED_PX(255, 0, 0, 255), GREEN_PX(0, 255, 0, 255), BLUE_PX(0, 0, 255, 255);

TEST_F(ThumbnailRenderTest, BasicModeShowsColouredRegionsWithTheirFillAndGivesMarkersNoId) {
  struct Case {
    const char* what;
    std::vector<int32_t> colored;
    Color32 red, green, blue;
    bool gradient;
  };
  // Ids: 0 red, 1 gradient, 2 green, 3 blue; the magenta square between them takes none.
  const std::vector<Case> cases = {
      {"no progress file", {}, WHITE, WHITE, WHITE, false},
      {"everything", {0, 1, 2, 3}, RED_PX, GREEN_PX, BLUE_PX, true},
      {"only the region after the marker", {3}, WHITE, WHITE, BLUE_PX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dataDir / "quad.kov");
    if (!c.colored.empty()) SVG::Utils::SerializeAndSave(PlayerArtworkData{false, c.colored, {}}, "quad.kov");
    Render(eState::Basic);
    ExpectNear(At(RED), c.red, "red");
    ExpectNear(At(GREEN), c.green, "green");
    ExpectNear(At(BLUE), c.blue, "blue");
    ExpectNear(At(MAGENTA), WHITE, "magenta marker draws nothing");
    if (c.gradient) {
      // The gradient runs from red on the left to blue on the right.
      EXPECT_GT(At(GRADIENT_LEFT).r, 200);
      EXPECT_LT(At(GRADIENT_LEFT).b, 60);
      EXPECT_GT(At(GRADIENT_RIGHT).b, 200);
      EXPECT_LT(At(GRADIENT_RIGHT).r, 60);
    } else {
      ExpectNear(At(GRADIENT_LEFT), WHITE, "gradient");
    }
    // Line art over the regions.
    EXPECT_LT(At(LINE).r + At(LINE).g + At(LINE).b, 120);
  }
}

TEST_F(ThumbnailRenderTest, TheBasicFileIsAn300By300RgbPngAndKeptOnTheRecord) {
  Render(eState::Basic);
  const std::string png = ReadFile(dataDir / "quad.png");
  ASSERT_GT(png.size(), 26u);
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(16), 300u);
  EXPECT_EQ(be32(20), 300u);
  EXPECT_EQ(uint8_t(png[24]), 8);  // bits per channel
  EXPECT_EQ(uint8_t(png[25]), 2);  // red, green, blue, no alpha
  EXPECT_EQ(record.wallpaper_image->Width(), 300);
  EXPECT_FALSE(std::filesystem::exists(dataDir / "quad_freestyle.png"));
  // The file holds the same picture.
  Texture decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(std::vector<uint8_t>(png.begin(), png.end())));
  EXPECT_EQ(decoded.Pixels(), record.wallpaper_image->Pixels());
}

TEST_F(ThumbnailRenderTest, FreestyleTakesTheLastEntryOfARegionAndSkipsGradients) {
  // Freestyle ids: 0 red, 1 the gradient (skipped: it keeps its id but draws nothing), 2 green,
  // 3 blue.
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {3, 0, 3}, {"FF0000", "0000FF", "00FF00"}},
                               "quad_freestyle.kov");
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {0, 1, 2, 3}, {}}, "quad.kov");
  Render(eState::Freestyle);
  ExpectNear(At(BLUE), GREEN_PX, "region 3: its last entry");
  ExpectNear(At(RED), BLUE_PX, "region 0");
  ExpectNear(At(GREEN), WHITE, "region 2: not coloured");
  ExpectNear(At(GRADIENT_LEFT), WHITE, "gradient");
  EXPECT_TRUE(std::filesystem::exists(dataDir / "quad_freestyle.png"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "quad.png"));
  // The record shows the freestyle picture until it is rendered again in basic mode.
  ExpectNear(At(BLUE), GREEN_PX, "kept on the record");
  Render(eState::Basic);
  ExpectNear(At(BLUE), BLUE_PX, "basic again");
}

TEST_F(ThumbnailRenderTest, ANewTextUnderTheSameIdIsDrawnAsItIsNow) {
  // The drawing is kept between renders of one artwork; a changed text must not show the old one.
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {0, 1, 2, 3}, {}}, "quad.kov");
  Render(eState::Basic);
  ExpectNear(At(RED), RED_PX, "before");
  const std::string red = "fill=\"#ff0000\"";
  const size_t first = record.svgData.find(red);
  ASSERT_NE(first, std::string::npos);
  record.svgData.replace(first, red.size(), "fill=\"#0000ff\"");
  Render(eState::Basic);
  ExpectNear(At(RED), BLUE_PX, "after");
}

TEST_F(ThumbnailRenderTest, AFailedWriteStillDeliversThePictureAndKeepsItInMemory) {
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {0}, {}}, "quad.kov");
  {
    ScopedAtomicWriteFailure failing(AtomicWriteStep::Rename);
    Render(eState::Basic);
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir / "quad.png"));
  ASSERT_TRUE(record.wallpaper_image);
  ExpectNear(At(RED), RED_PX, "delivered");
  // Not in its file, so the cache never drops it, however many pictures follow.
  std::vector<HDWallpaper> others(ThumbnailCache::DEFAULT_CAPACITY + 1);
  for (HDWallpaper& other : others) {
    other.wallpaper_image = record.wallpaper_image;
    loader->cache.Touch(&other, true);
  }
  EXPECT_TRUE(record.wallpaper_image);
}

std::string PictureFile(Color32 colour) {
  Image image;
  image.width = image.height = 8;
  for (int i = 0; i < 64; ++i) image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, 255});
  return "<svg>\n<g>\n<image href=\"data:image/png;base64," + Base64::Encode(ImageCodec::EncodePng(image)) + "\"/>\n";
}

TEST_F(ThumbnailRenderTest, ASpecialArtworkShowsItsPictureThroughColouredRegionsOnly) {
  record.id = "quad_special";
  const size_t g = record.svgData.find("<g>");
  record.svgData = record.svgData.substr(0, g) + "<g id=\"picture\"/>\n  " + record.svgData.substr(g);
  std::ofstream(dataDir / "quad_special", std::ios::binary) << PictureFile(Color32(250, 220, 0, 255));
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {0}, {}}, "quad_special.kov");
  Render(eState::Basic);
  ExpectNear(At(RED), Color32(250, 220, 0, 255), "coloured: the picture");
  ExpectNear(At(GREEN), WHITE, "not coloured: white");
}

TEST_F(ThumbnailRenderTest, FixedFrameRunsShowThePictureInTheFrameItIsDrawnAndRealTimeOnesAsSoonAsItIsRead) {
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {0}, {}}, "quad.kov");
  // Lockstep (the default here): the plan is taken in the frame the request starts and the
  // pixels in the frame they are drawn, however fast the machine is.
  renderer->CreateImage(&record, record.svgData, eState::Basic);
  engine->Step(1.0f / 30.0f);
  EXPECT_EQ(delivered, std::vector<std::string>{record.id});
  ExpectNear(At(RED), RED_PX, "lockstep");
  RunWhileBusy();
  // The real-time loop takes them once the fence has passed, in that frame or a later one.
  struct RealTime {
    RealTime() { BackgroundWork::SetLockstep(false); }
    ~RealTime() { BackgroundWork::SetLockstep(true); }
  } realTime;
  std::filesystem::remove(dataDir / "quad.kov");
  Render(eState::Basic);
  ExpectNear(At(RED), WHITE, "real time");
}

TEST_F(ThumbnailRenderTest, RequestsMadeDuringARenderEachCaptureTheirOwnArtwork) {
  HDWallpaper other;
  other.id = "other";
  other.svgData = record.svgData;
  SVG::Utils::SerializeAndSave(PlayerArtworkData{false, {0}, {}}, "other.kov");
  renderer->CreateImage(&record, record.svgData, eState::Basic);
  renderer->CreateImage(&other, other.svgData, eState::Basic);
  renderer->CreateImage(&other, other.svgData, eState::Basic);  // already waiting: not again
  RunWhileBusy();
  EXPECT_EQ(delivered, (std::vector<std::string>{"quad", "other"}));
  ExpectNear(At(RED), WHITE, "quad has no progress");
  EXPECT_NEAR(other.wallpaper_image->GetPixel(37, 262).r, 255, 12);
  EXPECT_NEAR(other.wallpaper_image->GetPixel(37, 262).g, 0, 12);
  EXPECT_EQ(renderer->imageParent(), nullptr);
}

}  // namespace
