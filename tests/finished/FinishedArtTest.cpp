// A finished artwork off screen: its replay stage photographed step by step, its share
// picture with the watermark, and the replay written as an animated PNG.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "library/AnimatedPng.h"
#include "library/ArtworkStage.h"
#include "library/ReplayExport.h"
#include "library/StageCamera.h"
#include "library/WaterMark.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"
#include "platform/services/Services.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The stream is not checked: a fixture that cannot be opened gives an empty string, and the
// failure shows only in the tests that use the text.
std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(HF_TEST_SOURCE_DIR) / "tests/coloring_ui/fixtures" / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Regions of three.svg (view-box units): 0 red top left, 1 blue top right, 2 red bottom.
const Vec2 TOP_LEFT{60, 60}, TOP_RIGHT{450, 60}, BOTTOM{60, 450};
const Color32 WHITE(255, 255, 255, 255), RED(0xE5, 0x39, 0x35, 255), BLUE(0x1E, 0x88, 0xE5, 255);

// Compares each channel on its own and ignores alpha. The limit is inclusive: with the default 14,
// a red of 229 matches 215 to 243, which leaves room for blending and rounding in a drawn picture.
bool Near(const Color32& a, const Color32& b, int tolerance = 14) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// The pixel at a view-box point of a square picture given top row first.
Color32 At(const Image& image, Vec2 p) {
  // Scales the 512-unit view box to pixels and cuts off the fraction: x 450 in a 756-pixel picture
  // is 664.45, so column 664. The index is not checked, so the picture must hold pixels and both
  // coordinates must stay below 512.
  const int x = static_cast<int>(p.x * image.width / 512), y = static_cast<int>(p.y * image.height / 512);
  const uint8_t* px = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
  return Color32(px[0], px[1], px[2], 255);
}
// The same lookup for replay frames, which are packed three bytes a pixel instead of four. At size
// 64, the point 450, 60 falls on column 56, row 7.
Color32 At(const std::vector<uint8_t>& rgb, int size, Vec2 p) {
  const int x = static_cast<int>(p.x * size / 512), y = static_cast<int>(p.y * size / 512);
  const uint8_t* px = &rgb[(static_cast<size_t>(y) * size + x) * 3];
  return Color32(px[0], px[1], px[2], 255);
}

class FinishedArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = testenv::FreshDataFolder("finished-art");
    engine = std::make_unique<Engine>();
    device = testenv::HeadlessDevice();
    // Skipping here leaves the rest of SetUp and the test body out, but TearDown still runs, so it
    // has to cope with a null device.
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    Graphics::Attach(*engine);
    // The list of shared files outlives a single test; without clearing it, a share from an
    // earlier test would break the exact comparisons below.
    ShareSheet::ClearSharedFiles();
    text = Fixture("three.svg");
    std::ofstream(dataDir / "three") << text;
  }
  // The engine must go before the device it was attached to draw with. Left to the destructor, the
  // members would go in reverse order of declaration, device first.
  void TearDown() override {
    engine.reset();
    device.reset();
    DataFolder::SetOverride({});
  }
  // Every step is a fixed thirtieth of a second, so results do not depend on how fast the machine
  // runs.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine->Step(1.0f / 30.0f);
  }
  // A missing file gives a default Image rather than an access to an empty optional.
  Image ReadPng(const fs::path& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    return bytes ? ImageCodec::DecodePng(*bytes) : Image{};
  }
  // The order of shapes is the order of filling. For a freestyle record, colours runs parallel to
  // it: colours[i] belongs to shapes[i].
  static PlayerArtworkData Record(std::vector<int32_t> shapes, std::vector<std::string> colours = {}) {
    PlayerArtworkData record;
    record.isCompleted = true;
    record.coloredShapes = std::move(shapes);
    record.freestyleColor = std::move(colours);
    return record;
  }
  /// Shares and runs frames until the picture is written; the decoded share.png.
  Image Share(eState mode) {
    WaterMark* mark = WaterMark::Create(ShareSheet::ShareFile);
    // Between captures the camera draws nothing and holds no multisampled target.
    auto idle = [mark] {
      const Camera* camera = mark->camera.Get();
      return camera && !camera->TargetTexture() && !camera->GetGameObject().ActiveSelf();
    };
    EXPECT_TRUE(idle());
    EXPECT_TRUE(mark->ShareImage(text, "three", mode));
    // The frame limit turns a capture that never ends into a failed expectation instead of a hang.
    for (int i = 0; i < 10 && mark->Busy(); ++i) Frame();
    EXPECT_FALSE(mark->Busy());
    EXPECT_TRUE(idle());
    return ReadPng(dataDir / "share.png");
  }

  fs::path dataDir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
  std::string text;
};

TEST_F(FinishedArtTest, TheReplayStageShowsOneMoreRegionAStepInFillOrder) {
  ArtworkStageInput input;
  input.svgText = text;
  input.filename = "three";
  input.progress = Record({2, 0, 1});
  ArtworkStage stage;
  GameObject* holder = GameObject::Create("holder");
  // This position and the 28 go to both the stage and its camera; change them together.
  const Vec3 at{30, 0, 0};
  ASSERT_TRUE(stage.Build(input, holder, at, 28, {}));
  StageCamera camera;
  camera.Create(holder, at, 28, 128, stage.ViewBox());
  camera.SetActive(true);
  ASSERT_EQ(stage.StepCount(), 3u);
  // Expected colours of (top left, top right, bottom) before the first step and after each.
  const std::vector<std::vector<Color32>> expected = {
      {WHITE, WHITE, WHITE}, {WHITE, WHITE, RED}, {RED, WHITE, RED}, {RED, BLUE, RED}};
  // Runs one time more than there are steps, because row 0 is the state before any fill. Row k
  // follows Step(k - 1): after Step(0), region 2 is red, the first in the record's order 2, 0, 1.
  for (size_t k = 0; k <= stage.StepCount(); ++k) {
    SCOPED_TRACE("after step " + std::to_string(k));
    if (k > 0) stage.Step(k - 1);
    // The step must be drawn before the camera is read, or the picture would still show the
    // previous state.
    Frame();
    const TexturePtr frame = camera.Read();
    ASSERT_NE(frame, nullptr);
    std::vector<uint8_t> png = frame->EncodeToPNG(false);
    const Image image = ImageCodec::DecodePng(png);
    EXPECT_TRUE(Near(At(image, TOP_LEFT), expected[k][0]));
    EXPECT_TRUE(Near(At(image, TOP_RIGHT), expected[k][1]));
    EXPECT_TRUE(Near(At(image, BOTTOM), expected[k][2]));
  }
}

TEST_F(FinishedArtTest, ASharedBasicArtworkShowsEveryRegionInItsColourUnderTheWatermark) {
  // Whatever the progress file holds, the share shows the finished artwork.
  SVG::Utils::SerializeAndSave(Record({0}), "three.kov");
  const Image image = Share(eState::Basic);
  ASSERT_EQ(image.width, WaterMark::SHARE_SIZE);
  ASSERT_EQ(image.height, WaterMark::SHARE_SIZE);
  const std::vector<uint8_t> bytes = *ReadFileBytes(dataDir / "share.png");
  // Byte 25 is the PNG colour type: 8 bytes of signature, 8 of chunk length and name, 8 of width
  // and height, then one of bit depth come before it.
  EXPECT_EQ(bytes[25], 2) << "8-bit RGB, no alpha";
  EXPECT_TRUE(Near(At(image, TOP_LEFT), RED));
  EXPECT_TRUE(Near(At(image, TOP_RIGHT), BLUE));
  EXPECT_TRUE(Near(At(image, BOTTOM), RED));
  // The name plate in the bottom-right corner: darkened art around light letters.
  int light = 0, dark = 0;
  // This window starts at about 379, 467 in view-box units, over the red bottom region. Plain red,
  // 229, 57, 53, counts as neither light nor dark, so only the lettering and the darkened plate
  // add to the counts.
  for (int y = 690; y < 742; ++y)
    for (int x = 560; x < 735; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++light;
      if (p[0] < 150 && p[1] < 60) ++dark;
    }
  EXPECT_GT(light, 100) << "the name in white";
  EXPECT_GT(dark, 1000) << "the plate darkens the red under it";
  EXPECT_EQ(ShareSheet::SharedFiles(), std::vector<std::string>{(dataDir / "share.png").string()});
}

TEST_F(FinishedArtTest, AFreestyleShareShowsOnlyThePaintedRegionsTheirLastColourWinning) {
  // Region 1 is painted twice: green first, then 000080, which is the one expected. Region 2 is
  // not in the record and stays white.
  SVG::Utils::SerializeAndSave(Record({1, 0, 1}, {"00FF00", "C17DC8", "000080"}), "three_freestyle.kov");
  const Image image = Share(eState::Freestyle);
  ASSERT_EQ(image.width, WaterMark::SHARE_SIZE);
  EXPECT_TRUE(Near(At(image, TOP_LEFT), Color32(193, 125, 200, 255)));
  EXPECT_TRUE(Near(At(image, TOP_RIGHT), Color32(0, 0, 128, 255)));
  EXPECT_TRUE(Near(At(image, BOTTOM), WHITE));
}

TEST_F(FinishedArtTest, AShareThatCannotBeWrittenKeepsTheOldPictureAndOpensNoSheet) {
  std::ofstream(dataDir / "share.png") << "earlier";
  LogCapture log(false);
  {
    // Only the rename fails, the step that would put the new picture in place of the old one.
    // Share's own checks still apply, so a failed write must also end the busy state and leave the
    // camera idle.
    ScopedAtomicWriteFailure failure(AtomicWriteStep::Rename);
    Share(eState::Basic);
  }
  EXPECT_EQ(*ReadFile(dataDir / "share.png"), "earlier");
  EXPECT_TRUE(ShareSheet::SharedFiles().empty());
  EXPECT_TRUE(log.Contains("could not write share.png"));
}

TEST_F(FinishedArtTest, TheExportedReplayStartsBlankAndEndsOnTheFinishedPicture) {
  ArtworkStageInput input;
  input.svgText = text;
  input.filename = "three";
  input.progress = Record({1, 2, 0});
  auto* exporter = GameObject::Create("exporter")->AddComponent<ReplayExporter>();
  bool written = false;
  const fs::path out = dataDir / "replay.png";
  ASSERT_TRUE(exporter->Start(input, out, ReplayExportOptions{64, 1}, {}, [&](bool ok) { written = ok; }));
  // If the export fails or needs more than 20 frames, written stays false and the next assertion
  // stops the test before the file is read.
  for (int i = 0; i < 20 && exporter->Busy(); ++i) Frame();
  ASSERT_TRUE(written);
  const std::optional<AnimatedPng> replay = DecodeAnimatedPng(*ReadFileBytes(out));
  ASSERT_TRUE(replay);
  ASSERT_EQ(replay->frames.size(), 4u) << "blank, then one fill a frame";
  EXPECT_EQ(replay->width, 64);
  const std::vector<Vec2> points = {TOP_LEFT, TOP_RIGHT, BOTTOM};
  for (Vec2 p : points) EXPECT_TRUE(Near(At(replay->frames.front(), 64, p), WHITE));
  // Region 1 comes first in this record, so the frame after the blank one has blue at the top
  // right while the bottom is still white.
  EXPECT_TRUE(Near(At(replay->frames[1], 64, TOP_RIGHT), BLUE));
  EXPECT_TRUE(Near(At(replay->frames[1], 64, BOTTOM), WHITE));
  const std::vector<Color32> finished = {RED, BLUE, RED};
  for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Near(At(replay->frames.back(), 64, points[i]), finished[i]));
  EXPECT_FLOAT_EQ(replay->delays.back(), ReplayExportOptions::HOLD_SECONDS);
}

TEST_F(FinishedArtTest, TheToolExportsTheSavedReplayOfAnArtworkOfTheDataFolder) {
  SVG::Utils::SerializeAndSave(Record({0, 1}), "three.kov");
  const fs::path out = dataDir / "three.apng";
  const std::string tool = HF_TOOL_PATH;
  // The paths are in single quotes so that the shell keeps any with spaces whole.
  const std::string command = "'" + tool + "' replay export three --data-dir '" + dataDir.string() + "' -o '" +
                              out.string() + "' --size 48 --seconds 2 > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::optional<AnimatedPng> replay = DecodeAnimatedPng(*ReadFileBytes(out));
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->width, 48);
  ASSERT_EQ(replay->frames.size(), 3u);
  EXPECT_FLOAT_EQ(replay->delays[1], 1.0f) << "two seconds over two fills";
  EXPECT_TRUE(Near(At(replay->frames.back(), 48, TOP_RIGHT), BLUE));
  EXPECT_TRUE(Near(At(replay->frames.back(), 48, BOTTOM), WHITE)) << "never filled";

  const std::string bad = "'" + tool + "' replay export three --data-dir '" + dataDir.string() + "' -o '" +
                          out.string() + "' --size 5000 > /dev/null 2>&1";
  // std::system returns a wait status, not the exit code, so a code other than zero has to be
  // extracted before it is compared.
  EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2) << "sizes above 1024 are refused";
}

TEST(ReplayFrames, LongReplaysGroupFillsAndEveryFillIsShownByTheLastFrame) {
  struct Case {
    size_t fills, maxFrames, frames;
  };
  // Each end is the number of fills shown once that frame is reached. Up to the limit there is a
  // frame per fill; 241 fills in 240 frames make one frame take two. No fills give no frames,
  // hence the check before back().
  const Case cases[] = {{0, 240, 0}, {3, 240, 3}, {240, 240, 240}, {2000, 240, 240}, {241, 240, 240}};
  for (const Case& c : cases) {
    const std::vector<size_t> ends = ReplayFrameEnds(c.fills, c.maxFrames);
    EXPECT_EQ(ends.size(), c.frames) << c.fills;
    if (!ends.empty()) {
      EXPECT_EQ(ends.back(), c.fills) << c.fills;
    }
    // Strict growth means that no frame after the first repeats the picture before it.
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_GT(ends[i], ends[i - 1]) << c.fills;
  }
}

}  // namespace
