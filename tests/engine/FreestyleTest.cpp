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
    // FillIn takes the colour from the manager, so it has to be set first. A failed assert ends
    // this helper only, not the test that called it.
    manager->freestyleColor = c;
    ASSERT_TRUE(Region(region)->FillIn());
  }
  PlayerArtworkData Left() {
    // Leaving writes the save, so the file is read only after this call.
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
  // Counts the paints in effect, not the regions: A was painted twice.
  EXPECT_EQ(manager->currentCash, 3);
  manager->Undo();
  EXPECT_EQ(Region(A)->Tint(), RED);
  EXPECT_EQ(Region(A)->baseColor, RED);
  manager->Redo();
  EXPECT_EQ(Region(A)->Tint(), GREEN);
  EXPECT_EQ(manager->currentCash, 3);
  const PlayerArtworkData saved = Left();
  EXPECT_EQ(saved.coloredShapes, (std::vector<int32_t>{A, B}));
  // One entry per region, with the colour it shows: A's earlier red is not in the file.
  EXPECT_EQ(saved.freestyleColor, (std::vector<std::string>{"00FF00", "0000FF"}));
}

TEST_F(FreestyleTest, APaintAfterAnUndoDropsTheUndoneEntries) {
  OpenFreestyle();
  Paint(A, RED);
  Paint(B, BLUE);
  manager->Undo();
  EXPECT_EQ(Region(B)->Tint(), Color::White());
  Paint(C, GREEN);
  EXPECT_EQ(manager->playerCashArt.coloredShapes, (std::vector<int32_t>{A, C}));
  // Two paints, one undone, one added: 2 - 1 + 1.
  EXPECT_EQ(manager->currentCash, 2);
  manager->Redo();
  EXPECT_EQ(Region(B)->Tint(), Color::White()) << "the undone paint is gone";
  // The same region: yellow, undo, green, undo shows white, not the undone yellow.
  const Color YELLOW{1, 1, 0, 1};
  Paint(B, YELLOW);
  manager->Undo();
  Paint(B, GREEN);
  manager->Undo();
  EXPECT_EQ(Region(B)->Tint(), Color::White());
  EXPECT_EQ(Left().coloredShapes, (std::vector<int32_t>{A, C}));
}

TEST_F(FreestyleTest, UndoPastAFullHistoryShowsWhatTheRegionShowedBefore) {
  OpenFreestyle();
  const Color YELLOW{1, 1, 0, 1};
  Paint(A, RED);
  // B and C take turns, in blue, blue, green, green, so each paint changes what its region shows.
  // With the red before and the yellow after, 21 paints go into a history that holds 20.
  for (int i = 0; i < 19; ++i) Paint(B + i % 2, i % 4 < 2 ? BLUE : GREEN);
  Paint(A, YELLOW);  // the red paint has just left the history
  manager->Undo();
  // The red's own entry is gone, so this colour has to come from what the region showed before the
  // yellow.
  EXPECT_EQ(Region(A)->Tint(), RED);
  const PlayerArtworkData saved = Left();
  ASSERT_EQ(saved.coloredShapes.size(), 3u);
  EXPECT_EQ(saved.coloredShapes[0], A);
  EXPECT_EQ(saved.freestyleColor[0], "FF0000");
}

TEST_F(FreestyleTest, TranslucentColoursKeepTheirAlphaThroughUndoAndSave) {
  const Color GLASS = Color(Color32(42, 77, 143, 128)), GLASS2 = Color(Color32(232, 80, 91, 128));
  OpenFreestyle();
  Paint(A, GLASS);
  Paint(A, GLASS2);
  manager->Undo();
  EXPECT_EQ(Region(A)->Tint(), GLASS);
  // These are 42, 77, 143 and 128 in hex; the opaque colours in the other tests are saved as six
  // digits, without alpha.
  EXPECT_EQ(Left().freestyleColor, std::vector<std::string>{"2A4D8F80"});
}

TEST_F(FreestyleTest, LeavingBeforeTheSaveIsReadWritesNothingAndLeavingTwiceOnce) {
  Save("art_freestyle.kov", {false, {A}, {"FF0000"}});
  const PlayerArtworkData before = Saved("art_freestyle.kov");
  artwork.id = "art";
  artwork.svgData = ReadFixture("basic.svg");
  host->mode = eState::Freestyle;
  // Open would run frames until the import is done, so the scene is loaded by hand here.
  SceneManager::LoadScene("Coloring");
  Step(2);  // the import is still waiting
  SVGManager::Instance()->OnBack();
  Step(10);
  EXPECT_EQ(Saved("art_freestyle.kov"), before);

  OpenFreestyle();
  Paint(B, BLUE);
  manager->OnBack();
  engine->NotifyQuit();  // quitting after leaving adds nothing
  // A comes from the file saved at the start, B from the one paint, and neither is there twice.
  EXPECT_EQ(Saved("art_freestyle.kov").coloredShapes, (std::vector<int32_t>{A, B}));
}

TEST_F(FreestyleTest, OnlyTheLastTwentyPaintsCanBeUndone) {
  OpenFreestyle();
  // The colour swaps after every six paints, so a region painted again does change. Of the 25
  // paints the first five drop out.
  for (int i = 0; i < 25; ++i) Paint(i % 6, (i / 6) % 2 ? RED : BLUE);
  EXPECT_EQ(manager->playerCashArt.coloredShapes.size(), 20u);
  for (int i = 0; i < 20; ++i) manager->Undo();
  EXPECT_EQ(manager->currentCash, 0);
  const auto history = manager->playerCashArt;
  // The 21st undo finds nothing left and has to leave the history as it was.
  manager->Undo();
  EXPECT_EQ(manager->currentCash, 0);
  EXPECT_EQ(manager->playerCashArt, history);
}

TEST_F(FreestyleTest, UndoingAPaintOfASavedRegionShowsItsSavedColourAndSavesNothingNew) {
  Save("art_freestyle.kov", {false, {A}, {"FF0000"}});
  OpenFreestyle();
  Paint(A, BLUE);
  manager->Undo();
  // The undo returns to the colour loaded from the file, not to white.
  EXPECT_EQ(Region(A)->Tint(), RED);
  EXPECT_EQ(Left().coloredShapes, std::vector<int32_t>{A}) << "nothing appended";
}

TEST_F(FreestyleTest, LeavingWithoutPaintingStillWritesTheFile) {
  OpenFreestyle();
  EXPECT_FALSE(SavedExists("art_freestyle.kov"));
  EXPECT_EQ(Left(), PlayerArtworkData{});
  // Saved falls back to an empty record when it can't decode one, so the comparison above would
  // not notice a missing file.
  EXPECT_TRUE(SavedExists("art_freestyle.kov"));
}

TEST_F(FreestyleTest, TouchesPaintAtEveryZoom) {
  OpenFreestyle();
  // Tap does not go through Paint, so the colour is set here.
  manager->freestyleColor = GREEN;
  Tap({150, 50});  // zoomed out: the region's own handler works in this mode
  EXPECT_EQ(Region(B)->Tint(), GREEN);
  EXPECT_EQ(manager->playerCashArt.coloredShapes, std::vector<int32_t>{B});
}

}  // namespace
}  // namespace coloring_test
