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

  /// Runs the game with `script`; returns its exit status.
  int Play(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir / "play.txt") << script;
    const std::string command = "SDL_VIDEODRIVER=offscreen '" + GAME + "' --headless --window 540x960 " +
                                "--data-dir '" + dir.string() + "' --resources '" + (dir / "resources").string() +
                                "' --open '" + FIXTURE + "' " + extra + " --script '" + (dir / "play.txt").string() +
                                "' >>'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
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
