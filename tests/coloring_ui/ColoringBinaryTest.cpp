// The game binary opens a small artwork with --open (--artwork) and plays scripts: palette taps by
// screen position, fills checked in the progress file after each one (through
// huefill-tool), the won state, and freestyle painting with undo, redo and done.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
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
    dir = fs::path(HF_TEST_BINARY_DIR) / "coloring_binary_test" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "resources");
    fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "content/FreestyleColors.json",
                  dir / "resources/FreestyleColors.json");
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

  /// Everything the runs printed since the last call.
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(dir / "out.txt");
    return text.str();
  }

  /// Runs the binary with `arguments` only; its output (both streams) goes to out.txt.
  int Run(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " SDL_VIDEODRIVER=offscreen '" + GAME + "' " + arguments + " >>'" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

/// Pixels darker than the labels' threshold (numbers and line art) in a box around (x, y).
int DarkPixels(const platform::Image& image, int x, int y, int half) {
  int n = 0;
  for (int py = std::max(0, y - half); py < std::min(image.height, y + half); ++py)
    for (int px = std::max(0, x - half); px < std::min(image.width, x + half); ++px) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(py) * image.width + px) * 4];
      if (p[0] < 110 && p[1] < 110 && p[2] < 110) ++n;
    }
  return n;
}

const uint8_t* Pixel(const platform::Image& image, int x, int y) {
  return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
}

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
  // The hint button has gone from the top right: the green share button shows there.
  // A block rather than one pixel: a piece of confetti may cross it, a button would fill it.
  int green = 0, all = 0;
  for (int y = 35; y < 70; ++y)
    for (int x = 470; x < 530; ++x, ++all) {
      const uint8_t* p = &won.pixels[(static_cast<size_t>(y) * won.width + x) * 4];
      green += p[1] > p[0] + 40;
    }
  EXPECT_GT(green, all / 2) << "the green share button";
  // The artwork text is written beside the progress for the share and the replay.
  std::ifstream text(dir / Id());
  EXPECT_TRUE(text.good());
  // Reopened finished, it says so once, not once per colour.
  Output();
  ASSERT_EQ(Play("wait 1.5\n"), 0);
  const std::string log = Output();
  size_t count = 0;
  for (size_t at = log.find("artwork complete!"); at != std::string::npos; at = log.find("artwork complete!", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << log;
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
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"),
            R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":["E53935"]})");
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
  EXPECT_EQ(Progress(Id() + "_freestyle.kov"),
            R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":["E53935"]})");

  // SIGTERM, as a session manager sends it: the painting is kept too. The screenshot tells
  // the test that the paint is done.
  const fs::path painted = dir / "painted.png";
  const std::string start = Command("wait 1.5\n" + Swatch(1) + "tap 390 360\nwait 0.2\nscreenshot " + painted.string() +
                                        "\nwait 600\n",
                                    "--freestyle --no-ads") +
                            " & echo $! >'" + (dir / "pid").string() + "'";
  ASSERT_EQ(std::system(start.c_str()), 0);
  std::string pid;
  std::ifstream(dir / "pid") >> pid;
  ASSERT_FALSE(pid.empty());
  const std::string alive = "kill -0 " + pid + " 2>/dev/null";
  // Bounded waits so that a broken run fails instead of hanging.
  for (int i = 0; i < 1200 && !fs::exists(painted) && std::system(alive.c_str()) == 0; ++i) std::system("sleep 0.1");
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

// labels.svg: a wide red region with a large label at (150, 480) and a blue one with a
// 5-unit label at (390, 480), too small to read at the full view.
TEST_F(ColoringBinary, NumbersFollowTheZoomRuleFromTheFirstFrameAndAfterTheWayBack) {
  const std::string labels = std::string(HF_TEST_SOURCE_DIR) + "/tests/coloring_ui/fixtures/labels.svg";
  const std::string script = "wait 1.5\nscreenshot " + (dir / "home.png").string() +
                             "\npinch 382 480 3 0.5\nwait 0.5\nscreenshot " + (dir / "zoomed.png").string() +
                             "\ntap 487 131\nwait 0.6\nscreenshot " + (dir / "back.png").string() + "\n";
  std::ofstream(dir / "play.txt") << script;
  ASSERT_EQ(Run("--headless --window 540x960 --no-ads --data-dir '" + dir.string() + "' --open '" + labels +
                "' --script '" + (dir / "play.txt").string() + "'"),
            0);
  const platform::Image home = Screenshot("home.png"), zoomed = Screenshot("zoomed.png"), back = Screenshot("back.png");
  ASSERT_EQ(home.width, 540);
  EXPECT_GT(DarkPixels(home, 150, 480, 20), 20) << "the large number shows as soon as the artwork opens";
  EXPECT_EQ(DarkPixels(home, 390, 480, 14), 0) << "the small one waits for a closer view";
  EXPECT_GT(DarkPixels(zoomed, 520, 455, 25), 20) << "zoomed in, it shows (the pinch carried it to the right edge)";
  // The snap-to-centre button glides home: the small number hides again, and so does the button.
  EXPECT_EQ(DarkPixels(back, 390, 480, 14), 0);
  EXPECT_GT(DarkPixels(back, 150, 480, 20), 20);
  const uint8_t* snap = Pixel(back, 487, 131);
  const uint8_t* page = Pixel(back, 487, 200);
  EXPECT_EQ(std::vector<uint8_t>(snap, snap + 3), std::vector<uint8_t>(page, page + 3)) << "no snap button at home";
}

TEST_F(ColoringBinary, ADragThatStartsOnTheSelectedColourPaintsAndHoldsThePictureStill) {
  // Red selected, from the top-left red region down into the lower one: both fill.
  ASSERT_EQ(Play("wait 1.5\ntap 64 875\nwait 0.2\ndrag 150 360 150 620 0.5\nwait 0.3\nscreenshot " +
                     (dir / "painted.png").string() + "\n",
                 "--no-ads"),
            0);
  EXPECT_EQ(Progress(Id() + ".kov"), R"({"isCompleted":false,"coloredShapes":[0,2],"freestyleColor":[]})");
  const platform::Image painted = Screenshot("painted.png");
  EXPECT_GT(DarkPixels(painted, 270, 300, 3), 0) << "the middle line is where it was";
  EXPECT_GT(Pixel(painted, 35, 245)[0], 200) << "the top-left corner of the artwork, red, where it was";
  EXPECT_LT(Pixel(painted, 35, 245)[2], 100);
}

TEST_F(ColoringBinary, ADragThatStartsElsewherePansAndFillsNothing) {
  // Red selected, a drag from the blue region across the lower red one.
  ASSERT_EQ(Play("wait 1.5\ntap 64 875\nwait 0.2\ndrag 390 360 200 620 0.5\nwait 0.3\nscreenshot " +
                     (dir / "panned.png").string() + "\n",
                 "--no-ads"),
            0);
  EXPECT_FALSE(fs::exists(dir / (Id() + ".kov"))) << Progress(Id() + ".kov");
  EXPECT_EQ(DarkPixels(Screenshot("panned.png"), 270, 300, 3), 0) << "the artwork slid: its middle line left x 270";
}

TEST_F(ColoringBinary, ASwatchIsTakenByATapNeverByTheStartOfAScroll) {
  ASSERT_EQ(Play("wait 1.5\ndrag 64 875 400 875 0.4\nwait 0.2\ntap 150 360\nwait 0.3\n", "--no-ads"), 0);
  EXPECT_FALSE(fs::exists(dir / (Id() + ".kov"))) << "the scroll took no colour, so the tap filled nothing";
  ASSERT_EQ(Play("wait 1.5\ntap 64 875\nwait 0.2\ntap 150 360\nwait 0.3\n", "--no-ads"), 0);
  EXPECT_EQ(Progress(Id() + ".kov"), R"({"isCompleted":false,"coloredShapes":[0],"freestyleColor":[]})");
}

TEST_F(ColoringBinary, AWrongTapSwellsTheRegionsNumber) {
  // Red selected, a tap on the blue region: its "2" at (390, 360) grows for a moment.
  ASSERT_EQ(Play("wait 1.5\ntap 64 875\nwait 0.3\nscreenshot " + (dir / "before.png").string() +
                     "\ntap 390 360\nwait 0.1\nscreenshot " + (dir / "cue.png").string() + "\nwait 0.6\nscreenshot " +
                     (dir / "after.png").string() + "\n",
                 "--no-ads"),
            0);
  const int before = DarkPixels(Screenshot("before.png"), 390, 360, 40);
  ASSERT_GT(before, 20);
  EXPECT_GT(DarkPixels(Screenshot("cue.png"), 390, 360, 40), before * 13 / 10);
  EXPECT_NEAR(DarkPixels(Screenshot("after.png"), 390, 360, 40), before, before / 10) << "and settles back";
  EXPECT_FALSE(fs::exists(dir / (Id() + ".kov"))) << "nothing filled";
}

TEST_F(ColoringBinary, ListsTheLibraryAndNamesWhatItCannotOpen) {
  fs::create_directories(dir / "resources/Artworks/Shapes");
  fs::copy_file(FIXTURE, dir / "resources/Artworks/Shapes/three.svg");
  std::ofstream(dir / "resources/Artworks/Categories.json") << R"({"Categories":["All","Shapes"]})";
  const std::string resources = " --resources '" + (dir / "resources").string() + "'";
  ASSERT_EQ(Run("--list" + resources), 0);
  const std::string list = Output();
  EXPECT_NE(list.find("ID"), std::string::npos) << list;
  EXPECT_NE(list.find("three"), std::string::npos) << list;
  EXPECT_NE(list.find("Shapes"), std::string::npos) << list;
  // Three regions to colour in two colours.
  const size_t line = list.find("three");
  std::istringstream row(list.substr(line, list.find('\n', line) - line));
  std::string id, category;
  int regions = 0, colours = 0;
  row >> id >> category >> regions >> colours;
  EXPECT_EQ(regions, 3);
  EXPECT_EQ(colours, 2);
  EXPECT_EQ(Run("--list shapes" + resources), 0) << "categories match whatever the case";
  EXPECT_NE(Output().find("three"), std::string::npos);
  EXPECT_EQ(Run("--list Nowhere" + resources), 1);
  EXPECT_NE(Output().find("no category 'Nowhere'"), std::string::npos);

  EXPECT_NE(Run("--headless --frames 5 --data-dir '" + dir.string() + "'" + resources + " --open no_such_artwork"), 0);
  EXPECT_NE(Output().find("no artwork 'no_such_artwork' in the library (huefill --list shows them)"),
            std::string::npos);
  std::ofstream(dir / "notes.txt") << "just some words\n";
  EXPECT_NE(
      Run("--headless --frames 5 --data-dir '" + dir.string() + "' --open '" + (dir / "notes.txt").string() + "'"), 0);
  const std::string refused = Output();
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
  EXPECT_NE(refused.find("not an SVG drawing"), std::string::npos) << refused;
}

TEST_F(ColoringBinary, TheViewerHidesLabelMarkersAndEscapeClosesIt) {
  std::ofstream(dir / "play.txt") << "wait 0.3\nscreenshot " << (dir / "viewer.png").string()
                                  << "\nkey escape\nwait 0.5\n"
                                  << "screenshot " << (dir / "late.png").string() << "\n";
  ASSERT_EQ(Run("--headless --window 540x960 --svg '" + FIXTURE + "' --script '" + (dir / "play.txt").string() + "'"),
            0);
  const platform::Image viewer = Screenshot("viewer.png");
  ASSERT_EQ(viewer.width, 540);
  int magenta = 0;
  for (size_t i = 0; i + 3 < viewer.pixels.size(); i += 4)
    if (viewer.pixels[i] > 200 && viewer.pixels[i + 1] < 80 && viewer.pixels[i + 2] > 200) ++magenta;
  EXPECT_EQ(magenta, 0);
  EXPECT_FALSE(fs::exists(dir / "late.png")) << "Escape closed the viewer";
}

// ./play prints help and the library list from a current build at once, with no display.
TEST_F(ColoringBinary, PlayAnswersHelpAndListWithoutADisplay) {
  fs::create_directories(dir / "game/build/release/app");
  fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "play", dir / "game/play");
  // A stand-in game, newer than every file of the project: the build is current.
  std::ofstream(dir / "game/build/release/app/huefill") << "#!/bin/sh\necho \"game: $*\"\n";
  fs::permissions(dir / "game/build/release/app/huefill", fs::perms::owner_all, fs::perm_options::add);
  for (const std::string args : {"--help", "--list", "--list Mandalas"}) {
    const std::string command = "cd '" + (dir / "game").string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY ./play " +
                                args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << args;
    EXPECT_EQ(Output(), "game: " + args + "\n");
  }
}

TEST_F(ColoringBinary, TheLastRegionsOfAColourGetArrowsAndAPressOnTheSelectedColourFindsThem) {
  // Colour 1 has two regions, top left and below. Zoomed into the top-right region, both are
  // out of view: an arrow at the left edge and one at the bottom point at them. A press on the
  // selected colour glides to one of them; it fills the view, pulsing towards its red.
  const std::string shot = "screenshot " + dir.string() + "/";
  ASSERT_EQ(Play("wait 1\ntap 64 875\nwait 0.3\npinch 390 360 4 0.5\nwait 0.8\n" + shot + "zoomed.png\n" +
                     "tap 64 875\nwait 1.2\n" + shot + "found.png\n",
                 "--no-ads"),
            0);
  const platform::Image zoomed = Screenshot("zoomed.png"), found = Screenshot("found.png");
  ASSERT_EQ(zoomed.width, 540);
  ASSERT_EQ(found.width, 540);
  // The arrows are the orange accent discs; the canvas there is white.
  const auto orange = [](const uint8_t* p) { return p[0] > 230 && p[1] > 120 && p[1] < 180 && p[2] < 120; };
  int arrows = 0;
  for (int y = 100; y < 800; y += 4)
    for (int x = 0; x < 540; x += 4)
      if (orange(Pixel(zoomed, x, y)) && (x < 70 || y > 700)) ++arrows;
  EXPECT_GT(arrows, 20) << "arrow discs at the left and bottom edges";
  const uint8_t* region = Pixel(found, 270, 300);
  EXPECT_GT(region[0], region[1] + 30) << "a region of colour 1 fills the view, tinted towards red";
  EXPECT_FALSE(fs::exists(dir / (Id() + ".kov")) &&
               Progress(Id() + ".kov").find("\"coloredShapes\":[]") == std::string::npos)
      << "finding fills nothing";
}

}  // namespace
