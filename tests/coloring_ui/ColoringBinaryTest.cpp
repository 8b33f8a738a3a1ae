// The game binary opens a small artwork with --open (--artwork) and plays scripts: palette taps by
// screen position, fills checked in the progress file after each one (through
// huefill-tool), the won state, and freestyle painting with undo, redo and done.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

const std::string GAME = HF_GAME_PATH;
const std::string TOOL = HF_TOOL_PATH;
const std::string FIXTURE = std::string(HF_TEST_SOURCE_DIR) + "/tests/coloring_ui/fixtures/three.svg";

// A 540 x 960 window shows the 512-unit artwork 480 pixels wide, centred: its top-left
// region is around (150, 360), the top-right one (390, 360), the lower one (270, 600).
// The palette buttons (or swatches) sit in the bar near the bottom edge.
class ColoringBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(HF_TEST_BINARY_DIR) / "coloring_binary_test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "resources");
    fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "content/FreestyleColors.json", dir / "resources/FreestyleColors.json");
  }

  /// The shell command that plays `script` with the game, its output added to out.txt.
  std::string Command(const std::string& script, const std::string& extra) {
    std::ofstream(dir / "play.txt") << script;
    return "SDL_VIDEODRIVER=offscreen '" + GAME + "' --headless --window 540x960 " + "--data-dir '" + dir.string() +
           "' --resources '" + (dir / "resources").string() + "' --open '" + FIXTURE + "' " + extra + " --script '" +
           (dir / "play.txt").string() + "' >>'" + (dir / "out.txt").string() + "' 2>&1";
  }

  /// Runs the game with `script`; returns its exit status.
  int Play(const std::string& script, const std::string& extra = "") {
    const int status = std::system(Command(script, extra).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// The id the game gave a drawing opened from a file: its name, '~' and a hash of its text
  /// (found as the artwork text it stores beside the progress).
  std::string Id(const std::string& stem = "three") {
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(stem + "~") && entry.path().extension().empty()) return name;
    }
    return stem + "-not-stored";
  }

  /// The progress file as JSON, through huefill-tool.
  std::string Progress(const std::string& file) {
    const std::string command = "'" + TOOL + "' progress show '" + (dir / file).string() + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  /// The swatch palettes file of the run: one of the fixtures.
  void UsePalettes(const std::string& fixture) {
    fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "tests/coloring_ui/fixtures" / fixture,
                  dir / "resources/FreestyleColors.json", fs::copy_options::overwrite_existing);
  }

  std::string Bytes(const std::string& file) {
    std::ifstream in(dir / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  platform::Image Screenshot(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return platform::ImageCodec::DecodePng(bytes);
  }

  fs::path dir;
};

TEST_F(ColoringBinary, ColourByNumberToTheEndAcrossThreeVisits) {
  // The banner has loaded after the first second and lifted the bar: buttons at y 808.
  ASSERT_EQ(Play("wait 1.5\ntap 64 808\nwait 0.2\ntap 150 360\nwait 0.3\n"), 0);
  EXPECT_EQ(Progress(Id() + ".kov"), R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":[]})");
  // A tap of the wrong colour fills nothing; a drag across the lower region fills it.
  ASSERT_EQ(Play("wait 1.5\ntap 64 808\nwait 0.2\ntap 390 360\nwait 0.2\ndrag 120 600 420 640 0.4\nwait 0.3\n"), 0);
  EXPECT_EQ(Progress(Id() + ".kov"), R"({"isCompleted":false,"coloredShapes":[0,2],"freestyleColor":[]})");
  // The last colour finishes the artwork; the back button then ends the run.
  ASSERT_EQ(Play("wait 1.5\ntap 160 808\nwait 0.2\ntap 390 360\nwait 1.5\nscreenshot " + (dir / "won.png").string() +
                 "\nwait 0.1\ntap 52 52\nwait 2\n"),
            0);
  EXPECT_EQ(Progress(Id() + ".kov"), R"({"isCompleted":true,"coloredShapes":[0,2,1],"freestyleColor":[]})");
  platform::Image won = Screenshot("won.png");
  ASSERT_EQ(won.width, 540);
  // The hint button has gone from the top right, and no share button (green) shows there
  // while nothing can share.
  // A block rather than one pixel: a piece of confetti may cross it, a button would fill it.
  int green = 0, all = 0;
  for (int y = 35; y < 70; ++y)
    for (int x = 470; x < 530; ++x, ++all) {
      const uint8_t* p = &won.pixels[(static_cast<size_t>(y) * won.width + x) * 4];
      green += p[1] > p[0] + 40;
    }
  EXPECT_LT(green, all / 4) << "no green share button";
  // The artwork text is written beside the progress for the share and the replay.
  std::ifstream text(dir / Id());
  EXPECT_TRUE(text.good());
}

TEST_F(ColoringBinary, FreestylePaintUndoRedoAndDone) {
  // No adverts: the bar stays at its place, swatches at y 875; undo, redo and done at the
  // top right (282, 53), (360, 53), (462, 53).
  const std::string script =
      "wait 1.5\n"
      "tap 57 875\nwait 0.2\ntap 150 360\nwait 0.2\n"   // first swatch on the top-left region
      "tap 140 875\nwait 0.2\ntap 390 360\nwait 0.2\n"  // second swatch on the top-right one
      "tap 282 53\nwait 0.2\n"                          // undo the second
      "tap 360 53\nwait 0.2\n"                          // redo it
      "key ctrl+z\nwait 0.2\n"                          // and undo it again from the keyboard
      "tap 462 53\nwait 1.5\n";                         // done
  ASSERT_EQ(Play(script, "--freestyle --no-ads"), 0);
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"), R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":["E53935"]})");
  EXPECT_FALSE(fs::exists(dir / (Id() + ".kov"))) << "freestyle keeps its own file";
  std::ifstream out(dir / "out.txt");
  std::stringstream log;
  log << out.rdbuf();
  EXPECT_EQ(log.str().find("HandleAdLoaded"), std::string::npos) << "--no-ads shows no banner";
}

// Freestyle without adverts: swatches at y 875, 83 pixels apart from x 57; undo and done at
// (282, 53) and (462, 53).
const std::string UNDO = "tap 282 53\nwait 0.2\n", DONE = "tap 462 53\nwait 1.5\n";
std::string Swatch(int index) { return "tap " + std::to_string(57 + 83 * index) + " 875\nwait 0.2\n"; }
const std::string TOP_LEFT_REGION = "tap 150 360\nwait 0.2\n";

TEST_F(ColoringBinary, FreestyleUndoAfterAnUndoNeverBringsBackTheUndonePaint) {
  // Yellow, undo, green, undo: the region is white again and nothing is saved for it.
  ASSERT_EQ(Play("wait 1.5\n" + Swatch(2) + TOP_LEFT_REGION + UNDO + Swatch(3) + TOP_LEFT_REGION + UNDO +
                     "screenshot " + (dir / "undone.png").string() + "\nwait 0.1\n" + DONE,
                 "--freestyle --no-ads"),
            0);
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"), R"({"isCompleted":false,"coloredShapes":[],"freestyleColor":[]})");
  const platform::Image undone = Screenshot("undone.png");
  ASSERT_EQ(undone.width, 540);
  const uint8_t* p = &undone.pixels[(static_cast<size_t>(300) * undone.width + 150) * 4];
  EXPECT_GT(p[2], 240) << "white, not yellow";
}

TEST_F(ColoringBinary, ATranslucentSwatchStaysTranslucentThroughUndoAndReopening) {
  UsePalettes("two_palettes.json");  // swatch 1 is FF000080, swatch 0 opaque red
  ASSERT_EQ(Play("wait 1.5\n" + Swatch(1) + TOP_LEFT_REGION + Swatch(0) + TOP_LEFT_REGION + UNDO + DONE,
                 "--freestyle --no-ads"),
            0);
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"),
            R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":["FF000080"]})");
  ASSERT_EQ(Play("wait 1.5\nscreenshot " + (dir / "again.png").string() + "\nwait 0.1\n", "--freestyle --no-ads"), 0);
  const platform::Image again = Screenshot("again.png");
  ASSERT_EQ(again.width, 540);
  const uint8_t* p = &again.pixels[(static_cast<size_t>(300) * again.width + 150) * 4];
  EXPECT_GT(p[0], 200);
  EXPECT_GT(p[1], 90) << "half red over white, not opaque red";
  EXPECT_LT(p[1], 170);
}

TEST_F(ColoringBinary, ABackWhileTheArtworkLoadsLeavesTheSavedPaintingAsItWas) {
  ASSERT_EQ(Play("wait 1.5\n" + Swatch(0) + TOP_LEFT_REGION + DONE, "--freestyle --no-ads"), 0);
  const std::string saved = Bytes(Id() + "_freestyle.kov");
  ASSERT_FALSE(saved.empty());
  for (const char* early : {"", "frames 2\n"}) {
    SCOPED_TRACE(early);
    ASSERT_EQ(Play(std::string(early) + "key escape\nwait 1\n", "--freestyle --no-ads"), 0);
    EXPECT_EQ(Bytes(Id() + "_freestyle.kov"), saved);
  }
}

TEST_F(ColoringBinary, QuittingSavesWhatLeavingWouldSave) {
  ASSERT_EQ(Play("wait 1.5\n" + Swatch(0) + TOP_LEFT_REGION + "quit\n", "--freestyle --no-ads"), 0);
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"), R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":["E53935"]})");

  // SIGTERM, as a session manager sends it: the painting is kept too. The screenshot tells
  // the test that the paint is done.
  const fs::path painted = dir / "painted.png";
  const std::string start =
      Command("wait 1.5\n" + Swatch(1) + "tap 390 360\nwait 0.2\nscreenshot " + painted.string() + "\nwait 600\n",
              "--freestyle --no-ads") +
      " & echo $! >'" + (dir / "pid").string() + "'";
  ASSERT_EQ(std::system(start.c_str()), 0);
  std::string pid;
  std::ifstream(dir / "pid") >> pid;
  ASSERT_FALSE(pid.empty());
  const std::string alive = "kill -0 " + pid + " 2>/dev/null";
  // Bounded waits so that a broken run fails instead of hanging.
  for (int i = 0; i < 1200 && !fs::exists(painted) && std::system(alive.c_str()) == 0; ++i)
    std::system("sleep 0.1");
  ASSERT_TRUE(fs::exists(painted)) << "the run painted";
  std::system(("kill -TERM " + pid).c_str());
  for (int i = 0; i < 600 && std::system(alive.c_str()) == 0; ++i) std::system("sleep 0.1");
  ASSERT_NE(std::system(alive.c_str()), 0) << "SIGTERM ends the run";
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"),
            R"({"isCompleted":false,"coloredShapes":[0,1],"freestyleColor":["E53935","FB8C00"]})");
}

TEST_F(ColoringBinary, ATapOnAControlOverARegionWhileZoomedOutFillsNothing) {
  // Zoomed out a little and moved up, the top-right region lies under the hint button; blue,
  // that region's colour, is selected; the tap on the hint uses the hint.
  ASSERT_EQ(Play("wait 1.5\npinch 270 480 1.5 0.3\nwait 0.3\ndrag 270 600 270 380 0.4\nwait 0.5\n"
                 "tap 160 875\nwait 0.3\ntap 420 53\nwait 1\n",
                 "--no-ads"),
            0);
  EXPECT_FALSE(fs::exists(dir / (Id() + ".kov"))) << Progress(Id() + ".kov");
}

TEST_F(ColoringBinary, ADrawingOutsideTheConventionsIsCompiledWhenOpened) {
  const std::string plain = std::string(HF_TEST_SOURCE_DIR) + "/tests/coloring_ui/fixtures/plain.svg";
  const std::string command = "SDL_VIDEODRIVER=offscreen '" + GAME + "' --headless --no-ads --frames 60 " +
                              "--data-dir '" + dir.string() + "' --open '" + plain + "' >'" +
                              (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // What was coloured is the compiled artwork: a 512-unit view box with label markers.
  std::ifstream in(dir / Id("plain"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("0 0 512 512"), std::string::npos);
  EXPECT_NE(text.str().find("FF00FF"), std::string::npos);

  EXPECT_NE(std::system(("'" + GAME + "' --headless --frames 5 --data-dir '" + dir.string() +
                         "' --open no_such_artwork >/dev/null 2>&1")
                            .c_str()),
            0)
      << "an unknown artwork is refused";
}

}  // namespace
