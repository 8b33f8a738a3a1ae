// Runs the huefill binary headless with scripts and options, and checks what it leaves.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

const std::string BINARY = HF_GAME_PATH;
const std::string SVG = std::string(HF_TEST_SOURCE_DIR) + "/tests/gfx/data/shapes.svg";

class AppScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, named after the running test, and starts with it empty.
    // Without remove_all, a picture or .kov file left by an earlier run could satisfy a check that
    // the present run should fail.
    dir = fs::path(HF_TEST_BINARY_DIR) / "app_script_test" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  int Run(const std::string& args) {
    // args reaches the shell as written, so it is split into options there and callers quote the
    // paths they put in it. Because --data-dir is added after it, the bare '--frames' case has
    // another option standing where the value should be. Standard error is joined to out.txt, so
    // Output() sees both streams.
    std::string command = "SDL_VIDEODRIVER=offscreen '" + BINARY + "' " + args + " --data-dir '" + dir.string() +
                          "' >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status and not the exit code, so the code has to be unpacked. A
    // run that did not exit normally gives -1, which matches no code expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Run truncates out.txt, so this gives the text of the latest run only and must be called before
  // the next one.
  std::string Output() const {
    std::ifstream in(dir / "out.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A file that cannot be opened gives an empty byte vector with no error of its own; the {} is
  // the end-of-stream iterator.
  platform::Image ReadPng(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return platform::ImageCodec::DecodePng(bytes);
  }
  fs::path dir;
};

TEST_F(AppScriptTest, BadOptionsExitWithTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--bogus", "unknown option --bogus"},           {"--window 12", "--window needs WxH"},
      {"--frames 0", "--frames needs a whole number"}, {"--frames", "option --frames needs a value"},
      {"--seed -3", "--seed needs a whole number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(Output().find(c.message), std::string::npos) << Output();
  }
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Output().find("--screenshot PATH"), std::string::npos);
}

TEST_F(AppScriptTest, ScriptScreenshotsAndTheLastFrame) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before Run starts the program that reads it.
  std::ofstream(dir / "play.txt") << "# pan, then zoom in the viewer\n"
                                     "screenshot "
                                  << (dir / "before.png").string()
                                  << "\n"
                                     "drag 100 300 300 300 0.2\n"
                                     "pinch 270 480 2 0.3\n"
                                     "screenshot "
                                  << (dir / "after.png").string()
                                  << "\n"
                                     "quit\n";
  // No frame limit is passed, so it is the script's quit that ends this run.
  ASSERT_EQ(Run("--headless --window 270x480 --svg '" + SVG + "' --script '" + (dir / "play.txt").string() +
                "' --screenshot '" + (dir / "last.png").string() + "'"),
            0)
      << Output();
  platform::Image before = ReadPng(dir / "before.png"), after = ReadPng(dir / "after.png");
  ASSERT_EQ(before.width, 270);
  ASSERT_EQ(before.height, 480);
  ASSERT_EQ(after.width, 270);
  EXPECT_NE(before.pixels, after.pixels) << "the drag and pinch moved the view";
  EXPECT_TRUE(fs::exists(dir / "last.png"));
}

TEST_F(AppScriptTest, BadScriptLineStopsWithItsNumber) {
  std::ofstream(dir / "bad.txt") << "wait 0.1\nfly 1 2\n";
  EXPECT_EQ(Run("--headless --window 100x100 --script '" + (dir / "bad.txt").string() + "'"), 2);
  EXPECT_NE(Output().find("script line 2: unknown command 'fly'"), std::string::npos) << Output();
}

TEST_F(AppScriptTest, FramesLimitTheRun) {
  EXPECT_EQ(Run("--headless --window 100x100 --frames 3 --seed 5 --screenshot '" + (dir / "f.png").string() + "'"), 0);
  EXPECT_EQ(ReadPng(dir / "f.png").width, 100);
}

}  // namespace

// An artwork opened straight in the colouring scene: it is drawn, its black region fills
// itself and the progress is saved; an artwork that cannot be found is a clear failure.
TEST_F(AppScriptTest, ArtworkOpensInTheColouringSceneAndSavesItsProgress) {
  const std::string artwork = std::string(HF_TEST_SOURCE_DIR) + "/tests/engine/fixtures/basic.svg";
  const fs::path shot = dir / "artwork.png";
  ASSERT_EQ(Run("--headless --artwork '" + artwork + "' --frames 150 --screenshot '" + shot.string() + "'"), 0)
      << Output();
  const platform::Image image = ReadPng(shot);
  ASSERT_GT(image.width, 0);
  // The canvas between the top bar and the palette strip (whose swatches are coloured).
  size_t red = 0;
  // Only the middle rows are scanned: for a height of 960 that is y from 160 to 639.
  for (int y = image.height / 6; y < image.height * 2 / 3; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Pixels are four bytes each, row after row; the cast makes the index arithmetic run in
      // size_t instead of int.
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      red += p[0] > 200 && p[1] < 60 && p[2] < 60;
    }
  EXPECT_EQ(red, 0u) << "regions start white";
  bool saved = false;  // under the drawing's own id: its name, '~' and a hash of its text
  for (const auto& entry : fs::directory_iterator(dir))
    saved |= entry.path().filename().string().starts_with("basic~") && entry.path().extension() == ".kov";
  EXPECT_TRUE(saved) << "the self-filled black region was saved\n" << Output();

  EXPECT_EQ(Run("--headless --artwork no_such_artwork --frames 2"), 2);
  EXPECT_NE(Output().find("no_such_artwork"), std::string::npos) << Output();
}
