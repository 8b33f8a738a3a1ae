// The gallery's search in the game binary: typing narrows the grid, clearing restores it,
// a search without a match says so.
#include "tests/library/LibraryBinaryFixture.h"

namespace {

using library_binary::LibraryBinary;
namespace fs = std::filesystem;

// Four artworks in "Shapes": three, Teddy bear, Mandala 3, Cat face.
class SearchBinary : public LibraryBinary {
 protected:
  void SetUp() override {
    LibraryBinary::SetUp();
    const fs::path shapes = dir / "resources/Artworks/Shapes";
    for (const char* id : {"noto_teddy_bear", "mandala_03", "noto_cat_face"}) {
      fs::copy_file(shapes / "three.svg", shapes / (std::string(id) + ".svg"));
      fs::copy_file(shapes / "NonColored/three.png", shapes / "NonColored" / (std::string(id) + ".png"));
    }
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A white card at a cell of the first row (left or right), or the light background.
  bool CardAt(const std::string& shot, int x) {
    const std::vector<int> p = Pixel(shot, x, 330);
    return p.size() == 3 && p[0] > 250 && p[1] > 250 && p[2] > 250;
  }
};

// In a 540 x 960 window: the magnifier button, the field's clear button, the two cells.
constexpr const char* OPEN = "tap 131 52\n";
constexpr const char* CLEAR = "tap 371 52\n";
constexpr int LEFT_CELL = 40, RIGHT_CELL = 310;

TEST_F(SearchBinary, TypingNarrowsTheGridAndClearingRestoresIt) {
  ASSERT_EQ(Play(std::string("wait 1.5\n") + Shot("all.png") + OPEN +
                 "wait 0.2\ntype TEDDY\xC3\xA9\nframes 1\nkey backspace\n" + "wait 0.3\n" + Shot("one.png") +
                 "key return\nframes 1\ntype q\nwait 0.1\n" + CLEAR + "wait 0.3\n" + Shot("cleared.png") + OPEN +
                 "type shapes\nframes 1\ntype  ca\nwait 0.2\n"),
            0);
  const std::string out = Output();
  EXPECT_NE(out.find("\"TEDDY\xC3\xA9\" shows 0 of 4"), std::string::npos) << out;
  EXPECT_NE(out.find("\"TEDDY\" shows 1 of 4"), std::string::npos) << "backspace takes a whole character off";
  EXPECT_EQ(out.find("\"TEDDYq\""), std::string::npos) << "enter put the keyboard away";
  EXPECT_NE(out.find("\"shapes\" shows 4 of 4"), std::string::npos) << "the category's words match";
  EXPECT_NE(out.find("\"shapes ca\" shows 1 of 4"), std::string::npos);
  EXPECT_TRUE(CardAt("all.png", LEFT_CELL) && CardAt("all.png", RIGHT_CELL));
  EXPECT_TRUE(CardAt("one.png", LEFT_CELL));
  EXPECT_FALSE(CardAt("one.png", RIGHT_CELL)) << "one match fills one cell";
  EXPECT_TRUE(CardAt("cleared.png", LEFT_CELL) && CardAt("cleared.png", RIGHT_CELL));
}

TEST_F(SearchBinary, ASearchWithoutAMatchSaysSoAndBackClosesTheKeyboardFirst) {
  ASSERT_EQ(Play(std::string("wait 1.5\n") + OPEN + "wait 0.2\ntype zebra\nwait 0.3\n" + Shot("none.png") +
                 "key escape\nwait 0.2\ntype x\nwait 0.2\n" + Shot("after.png")),
            0);
  const std::string out = Output();
  EXPECT_NE(out.find("\"zebra\" shows 0 of 4"), std::string::npos) << out;
  EXPECT_EQ(out.find("\"zebrax\""), std::string::npos) << "escape put the keyboard away";
  EXPECT_FALSE(CardAt("none.png", LEFT_CELL));
  // The message's dark letters in the middle of the empty grid.
  bool letters = false;
  for (int x = 100; x < 440 && !letters; x += 2) {
    const std::vector<int> p = Pixel("none.png", x, 380);
    letters = p.size() == 3 && p[0] < 180;
  }
  EXPECT_TRUE(letters) << "the no-match message";
  EXPECT_FALSE(CardAt("after.png", LEFT_CELL)) << "still the gallery, still filtered";
}

}  // namespace
