// The game binary from its first frame: the splash, the library, an artwork opened from the
// library and coloured, and the way back, with what stays on disk.
#include "tests/library/LibraryBinaryFixture.h"

#include "platform/io/Settings.h"

namespace {

using library_binary::LibraryBinary;
namespace fs = std::filesystem;

TEST_F(LibraryBinary, TheSplashFadesToTheLibrary) {
  ASSERT_EQ(Play("wait 0.05\n" + Shot("splash.png") + "wait 1.5\n" + Shot("main.png")), 0);
  // The splash is the brand purple; the library its soft light background.
  const std::vector<int> splash = Pixel("splash.png", 10, 950);
  ASSERT_EQ(splash.size(), 3u);
  EXPECT_GT(splash[0], splash[1] + 40) << "purple: more red than green";
  const std::vector<int> main = Pixel("main.png", 10, 950);
  ASSERT_EQ(main.size(), 3u);
  EXPECT_GT(main[1], 230) << "light, not purple";
}

TEST_F(LibraryBinary, AnArtworkOpenedFromTheLibraryIsColouredAndTheWayBackLeadsToTheLibrary) {
  // The first thumbnail of the library opens "three"; the first palette colour fills its top-left
  // region; the back button returns to the library, and the run then ends.
  ASSERT_EQ(Play("wait 1\ntap 143 250\nwait 2\ntap 64 875\nwait 0.2\ntap 150 360\nwait 0.3\ntap 52 52\nwait 1.5\n" +
                 Shot("back.png")),
            0);
  EXPECT_TRUE(fs::exists(dir / "three.kov"));
  EXPECT_TRUE(fs::exists(dir / "three.png")) << "the thumbnail was rendered again on the way back";
  const std::vector<int> back = Pixel("back.png", 10, 950);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_GT(back[1], 230) << "the library again";
  platform::Settings settings(dir / platform::Settings::FILE_NAME);
  EXPECT_EQ(settings.GetString("LastModifiedFile"), "three") << "stored when the run ended";
}

TEST_F(LibraryBinary, AFinishedArtworkKeepsItsColoursAndCheckMarkAcrossARestartUntilEverythingIsReset) {
  // Colour 1 fills the top-left and bottom regions, colour 2 the top-right one; then back.
  ASSERT_EQ(Play("wait 1\ntap 143 250\nwait 2\ntap 64 875\nwait 0.2\ntap 150 360\nwait 0.2\ntap 270 600\nwait 0.2\n"
                 "tap 160 875\nwait 0.2\ntap 390 360\nwait 3\ntap 52 52\nwait 2\n" +
                 Shot("finished.png")),
            0);
  // The thumbnail file shows the artwork's colours: red top left, blue top right.
  std::ifstream in(dir / "three.png", std::ios::binary);
  const platform::Image thumbnail = platform::ImageCodec::DecodePng(
      std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(thumbnail.width, 300);
  const auto at = [&](int x, int y) { return &thumbnail.pixels[(static_cast<size_t>(y) * thumbnail.width + x) * 4]; };
  EXPECT_GT(at(60, 60)[0], 200);
  EXPECT_LT(at(60, 60)[2], 100);
  EXPECT_GT(at(240, 100)[2], 200);
  EXPECT_LT(at(240, 100)[0], 100);

  // The cell shows the picture with the green check mark in its corner, also after a restart.
  struct Look {
    const char* shot;
    bool checked;
  };
  ASSERT_EQ(
      Play("wait 1.5\n" + Shot("restarted.png") + "tap 465 52\nwait 0.6\ntap 173 578\nwait 1\n" + Shot("reset.png")),
      0);
  for (const Look& look : {Look{"finished.png", true}, Look{"restarted.png", true}, Look{"reset.png", false}}) {
    SCOPED_TRACE(look.shot);
    const std::vector<int> mark = Pixel(look.shot, 224, 160);
    const std::vector<int> picture = Pixel(look.shot, 80, 200);
    ASSERT_EQ(mark.size(), 3u);
    ASSERT_EQ(picture.size(), 3u);
    EXPECT_EQ(mark[1] > mark[0] + 60 && mark[1] > mark[2] + 30, look.checked) << "green check mark";
    EXPECT_EQ(picture[0] > picture[1] + 100, look.checked) << "red picture, or the white preview";
  }
  // Reset all took the basic progress and thumbnail away.
  EXPECT_FALSE(fs::exists(dir / "three.kov"));
  EXPECT_FALSE(fs::exists(dir / "three.png"));
}

}  // namespace
