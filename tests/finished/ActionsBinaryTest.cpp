// The game binary with a finished artwork: the actions screen replays it, shares it,
// deletes it and restarts it, with what stays on disk.
#include "tests/library/LibraryBinaryFixture.h"

#include <iterator>

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "platform/io/DataFolder.h"

namespace {

namespace fs = std::filesystem;

/// Red, green and blue of a picture's pixel, from the top left; empty without a picture.
std::vector<int> PixelOf(const platform::Image& image, int x, int y) {
  if (image.Empty()) return {};
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

/// A library of one category "Shapes" holding the three-region artwork "three", finished
/// in the order bottom, top left, top right, with a freestyle painting of its own.
class ActionsBinary : public library_binary::LibraryBinary {
 protected:
  void SetUp() override {
    LibraryBinary::SetUp();
    fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "tests/coloring_ui/fixtures/three.svg", dir / "three");
    platform::DataFolder::SetOverride(dir);
    PlayerArtworkData record;
    record.isCompleted = true;
    record.coloredShapes = {2, 0, 1};
    SVG::Utils::SerializeAndSave(record, "three.kov");
    PlayerArtworkData painting;
    painting.coloredShapes = {0};
    painting.freestyleColor = {"C17DC8"};
    SVG::Utils::SerializeAndSave(painting, "three_freestyle.kov");
    platform::DataFolder::SetOverride({});
  }

  platform::Image Picture(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return platform::ImageCodec::DecodePng(bytes);
  }
  std::string Log() {
    std::ifstream in(dir / "out.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// Where things are at 540 x 960: the first cell of the gallery; on the actions screen the
// picture (top left, top right and bottom of the artwork), its buttons and the confirm button.
constexpr const char* CELL = "tap 143 250\n";
constexpr int PICTURE_LEFT = 45, PICTURE_TOP = 150, PICTURE_SIZE = 440;
constexpr const char* SHARE = "tap 152 671\n";
constexpr const char* RESTART = "tap 152 763\n";
constexpr const char* DELETE = "tap 387 763\n";
constexpr const char* CONFIRM = "tap 370 548\n";

/// The replay picture's colour at a point of the artwork's 512 view box.
std::vector<int> Art(const platform::Image& shot, int x, int y) {
  return PixelOf(shot, PICTURE_LEFT + x * PICTURE_SIZE / 512, PICTURE_TOP + y * PICTURE_SIZE / 512);
}
bool IsWhite(const std::vector<int>& p) { return p.size() == 3 && p[0] > 235 && p[1] > 235 && p[2] > 235; }
bool IsRed(const std::vector<int>& p) { return p.size() == 3 && p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool IsBlue(const std::vector<int>& p) { return p.size() == 3 && p[2] > 180 && p[0] < 90; }

TEST_F(ActionsBinary, AFinishedArtworkReplaysItsFillsInOrderAndSharesItsPicture) {
  ASSERT_EQ(Play(std::string("wait 1\n") + CELL + "wait 0.3\n" + Shot("building.png") + "wait 0.3\n" +
                 Shot("first.png") + "wait 1\n" + Shot("replayed.png") + SHARE + "wait 0.3\n"),
            0);
  const platform::Image building = Picture("building.png"), first = Picture("first.png"),
                        replayed = Picture("replayed.png");
  EXPECT_TRUE(IsWhite(Art(building, 60, 450))) << "the line art alone while the stage is built";
  EXPECT_TRUE(IsWhite(Art(building, 60, 60)));
  EXPECT_TRUE(IsRed(Art(first, 60, 450))) << "the region filled first";
  EXPECT_TRUE(IsWhite(Art(first, 450, 60))) << "the region filled last is still white";
  EXPECT_TRUE(IsRed(Art(replayed, 60, 60)));
  EXPECT_TRUE(IsBlue(Art(replayed, 450, 60)));
  EXPECT_TRUE(IsRed(Art(replayed, 60, 450)));

  const platform::Image share = Picture("share.png");
  ASSERT_EQ(share.width, 756);
  ASSERT_EQ(share.height, 756);
  EXPECT_TRUE(IsBlue(PixelOf(share, 600, 100)));
  EXPECT_TRUE(IsRed(PixelOf(share, 100, 100)));
  EXPECT_NE(Log().find("Share sheet: " + (dir / "share.png").string()), std::string::npos);
}

TEST_F(ActionsBinary, DeletingRemovesTheBasicFilesAfterItsAnimationAndKeepsTheFreestyleOne) {
  ASSERT_EQ(Play(std::string("wait 1\n") + Shot("before.png") + CELL + "wait 0.5\n" + DELETE + "wait 0.2\n" + CONFIRM +
                 "wait 0.1\n" + Shot("asking.png") + "wait 1\n" + Shot("gallery.png")),
            0);
  EXPECT_FALSE(fs::exists(dir / "three.kov"));
  EXPECT_FALSE(fs::exists(dir / "three.png"));
  EXPECT_TRUE(fs::exists(dir / "three_freestyle.kov"));
  // The cell's check mark (a green disc in its top right corner) is gone on the way back.
  auto green = [](const std::vector<int>& p) { return p.size() == 3 && p[1] > p[0] + 40 && p[1] > p[2] + 20; };
  EXPECT_TRUE(green(Pixel("before.png", 210, 162)));
  EXPECT_FALSE(green(Pixel("gallery.png", 210, 162)));
}

TEST_F(ActionsBinary, RestartingOpensTheArtworkBlank) {
  ASSERT_EQ(Play(std::string("wait 1\n") + CELL + "wait 0.5\n" + RESTART + "wait 0.2\n" + CONFIRM + "wait 2.5\n" +
                 Shot("blank.png")),
            0);
  EXPECT_FALSE(fs::exists(dir / "three.kov")) << "nothing coloured yet";
  EXPECT_TRUE(fs::exists(dir / "three_freestyle.kov"));
  EXPECT_TRUE(IsWhite(Pixel("blank.png", 60, 300))) << "the top-left region is white again";
}

TEST_F(ActionsBinary, TheColouringScreenSharesTheArtworkOnceItIsFinished) {
  // Restart, then colour all three regions: red top left and bottom, blue top right.
  ASSERT_EQ(Play(std::string("wait 1\n") + CELL + "wait 0.5\n" + RESTART + "wait 0.2\n" + CONFIRM + "wait 2.5\n" +
                 "tap 64 875\nwait 0.2\ntap 150 360\nwait 0.2\ntap 270 600\nwait 0.3\ntap 160 875\nwait 0.2\n" +
                 "tap 390 360\nwait 2\n" + Shot("won.png") + "tap 445 52\nwait 0.5\n"),
            0);
  const platform::Image share = Picture("share.png");
  ASSERT_EQ(share.width, 756);
  EXPECT_TRUE(IsBlue(PixelOf(share, 600, 100)));
  EXPECT_TRUE(IsRed(PixelOf(share, 100, 600)));
  EXPECT_NE(Log().find("Share sheet: " + (dir / "share.png").string()), std::string::npos);
}

}  // namespace
