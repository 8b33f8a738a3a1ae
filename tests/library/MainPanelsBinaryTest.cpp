// The game binary's tab bar: the modes panel, painting in freestyle and my works.
#include "tests/library/LibraryBinaryFixture.h"

#include <cstdlib>

namespace {

using library_binary::LibraryBinary;
namespace fs = std::filesystem;

// Places in a 540 x 960 window.
const std::string MODES_TAB = "tap 202 905\nwait 0.4\n", MY_WORKS_TAB = "tap 337 905\nwait 1\n";
const std::string FREESTYLE_MODE = "tap 395 182\nwait 0.5\n";
const std::string FINISHED_WORKS = "tap 381 158\nwait 1\n", CURRENT_WORKS = "tap 159 158\nwait 1\n";
// The first cell of the modes list, of the gallery grid.
const std::string MODES_FIRST = "tap 143 393\nwait 2\n", GALLERY_FIRST = "wait 1\ntap 143 250\nwait 2\n";
// A started artwork opens its actions screen; its continue button opens it for colouring.
const std::string CONTINUE = "tap 270 671\nwait 2\n";
// Where my works shows its first cell and its "current works" toggle.
constexpr int CELL_X = 143, CELL_Y = 353, TOGGLE_X = 159, TOGGLE_Y = 158;

bool IsBackground(const std::vector<int>& p) {
  const int background[] = {248, 246, 251};
  if (p.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - background[i]) > 3) return false;
  return true;
}

TEST_F(LibraryBinary, AnArtworkPaintedInFreestyleIsInMyWorksWhichHidesItsToggles) {
  const std::string paint = "tap 57 875\nwait 0.2\ntap 150 360\nwait 0.2\ntap 462 53\nwait 2\n";
  ASSERT_EQ(Play("wait 1\n" + MODES_TAB + FREESTYLE_MODE + MODES_FIRST + paint + MY_WORKS_TAB + Shot("works.png")), 0);
  EXPECT_TRUE(fs::exists(dir / "three_freestyle.kov"));
  EXPECT_FALSE(fs::exists(dir / "three.kov")) << "freestyle keeps its own progress";
  EXPECT_FALSE(IsBackground(Pixel("works.png", CELL_X, CELL_Y))) << "the painted artwork is listed";
  EXPECT_TRUE(IsBackground(Pixel("works.png", TOGGLE_X, TOGGLE_Y))) << "no toggles in freestyle";
}

TEST_F(LibraryBinary, MyWorksListsAStartedArtworkAsCurrentAndAFinishedOneAsFinished) {
  const std::string fillOne = "tap 64 875\nwait 0.2\ntap 150 360\nwait 0.3\ntap 52 52\nwait 1.5\n";
  ASSERT_EQ(Play(GALLERY_FIRST + fillOne + MY_WORKS_TAB + Shot("current.png") + FINISHED_WORKS + Shot("finished.png")),
            0);
  const std::vector<int> toggle = Pixel("current.png", TOGGLE_X, TOGGLE_Y);
  ASSERT_EQ(toggle.size(), 3u);
  EXPECT_GT(toggle[0], toggle[1] + 40) << "the selected toggle is violet";
  EXPECT_FALSE(IsBackground(Pixel("current.png", CELL_X, CELL_Y)));
  EXPECT_TRUE(IsBackground(Pixel("finished.png", CELL_X, CELL_Y)));

  // Open it again (through its actions screen) and fill the other two regions: it is finished.
  const std::string finish =
      "tap 64 875\nwait 0.2\ndrag 120 600 420 640 0.4\nwait 0.3\ntap 160 875\nwait 0.2\n"
      "tap 390 360\nwait 2\ntap 52 52\nwait 1.5\n";
  ASSERT_EQ(Play(GALLERY_FIRST + CONTINUE + finish + MY_WORKS_TAB + Shot("current2.png") + FINISHED_WORKS +
                 Shot("finished2.png")),
            0);
  EXPECT_TRUE(IsBackground(Pixel("current2.png", CELL_X, CELL_Y)));
  EXPECT_FALSE(IsBackground(Pixel("finished2.png", CELL_X, CELL_Y)));
}

}  // namespace
