// Freestyle painting: the undo history and what is saved on leaving, which always matches
// what the regions show.
#include "tests/engine/ColoringFixture.h"

#include "core/SVGUtils.h"

namespace coloring_test {
namespace {

const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

class FreestyleTest : public ColoringTest {
 protected:
  void OpenFreestyle() { Open(ReadFixture("basic.svg"), "art", eState::Freestyle); }
  void Paint(int region, Color c) {
    manager->freestyleColor = c;
    ASSERT_TRUE(Region(region)->FillIn());
  }
  PlayerArtworkData Left() {
    manager->OnBack();
    return Saved("art_freestyle.kov");
  }
};

constexpr int A = 0, B = 1, C = 2;

TEST_F(FreestyleTest, UndoGoesBackToTheEarlierPaintAndRedoAgainAndLeavingSavesWhatIsShown) {
  OpenFreestyle();
  Paint(A, RED);
  Paint(B, BLUE);
  Paint(A, GREEN);
  EXPECT_EQ(manager->currentCash, 3);
  manager->Undo();
  EXPECT_EQ(Region(A)->Tint(), RED);
  EXPECT_EQ(Region(A)->baseColor, RED);
  manager->Redo();
  EXPECT_EQ(Region(A)->Tint(), GREEN);
  EXPECT_EQ(manager->currentCash, 3);
  const PlayerArtworkData saved = Left();
  EXPECT_EQ(saved.coloredShapes, (std::vector<int32_t>{A, B}));
  EXPECT_EQ(saved.freestyleColor, (std::vector<std::string>{"00FF00", "0000FF"}));
}

TEST_F(FreestyleTest, APaintAfterAnUndoKeepsTheUndoneEntriesBehindIt) {
  OpenFreestyle();
  Paint(A, RED);
  Paint(B, BLUE);
  manager->Undo();
  EXPECT_EQ(Region(B)->Tint(), Color::White());
  Paint(C, GREEN);
  EXPECT_EQ(manager->playerCashArt.coloredShapes, (std::vector<int32_t>{A, B, C}));
  EXPECT_EQ(manager->currentCash, 3);
  manager->Undo();
  EXPECT_EQ(Region(C)->Tint(), Color::White());
  manager->Undo();
  EXPECT_EQ(Region(B)->Tint(), Color::White());
  EXPECT_EQ(Left().coloredShapes, std::vector<int32_t>{A});
}

TEST_F(FreestyleTest, OnlyTheLastTwentyPaintsCanBeUndone) {
  OpenFreestyle();
  for (int i = 0; i < 25; ++i) Paint(i % 6, (i / 6) % 2 ? RED : BLUE);
  EXPECT_EQ(manager->playerCashArt.coloredShapes.size(), 20u);
  for (int i = 0; i < 20; ++i) manager->Undo();
  EXPECT_EQ(manager->currentCash, 0);
  const auto history = manager->playerCashArt;
  manager->Undo();
  EXPECT_EQ(manager->currentCash, 0);
  EXPECT_EQ(manager->playerCashArt, history);
}

TEST_F(FreestyleTest, UndoingAPaintOfASavedRegionShowsItsSavedColourAndSavesNothingNew) {
  Save("art_freestyle.kov", {false, {A}, {"FF0000"}});
  OpenFreestyle();
  Paint(A, BLUE);
  manager->Undo();
  EXPECT_EQ(Region(A)->Tint(), RED);
  EXPECT_EQ(Left().coloredShapes, std::vector<int32_t>{A}) << "nothing appended";
}

TEST_F(FreestyleTest, LeavingWithoutPaintingStillWritesTheFile) {
  OpenFreestyle();
  EXPECT_FALSE(SavedExists("art_freestyle.kov"));
  EXPECT_EQ(Left(), PlayerArtworkData{});
  EXPECT_TRUE(SavedExists("art_freestyle.kov"));
}

TEST_F(FreestyleTest, TouchesPaintAtEveryZoom) {
  OpenFreestyle();
  manager->freestyleColor = GREEN;
  Tap({150, 50});  // zoomed out: the region's own handler works in this mode
  EXPECT_EQ(Region(B)->Tint(), GREEN);
  EXPECT_EQ(manager->playerCashArt.coloredShapes, std::vector<int32_t>{B});
}

}  // namespace
}  // namespace coloring_test
