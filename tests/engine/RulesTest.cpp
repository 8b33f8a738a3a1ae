// The basic-mode rules: selection, taps, messages, self-filling, completion, saving, hints,
// auto colouring, the interstitial at the start.
#include "tests/engine/ColoringFixture.h"

namespace coloring_test {
namespace {

// Centres of regions in basic.svg, view-box units.
const Vec2 RED_A{20, 20}, BLUE{150, 50}, RED_B{250, 80};

TEST_F(ColoringTest, SelectingAColourHighlightsItsUnfilledRegionsOnly) {
  Save("art.kov", {false, {2}, {}});
  Open(ReadFixture("basic.svg"));
  const Color gray = manager->gray;
  manager->UpdateCurrentColor(0);
  EXPECT_EQ(Region(0)->Tint(), gray);
  EXPECT_EQ(Region(2)->Tint(), Color::White()) << "a filled region keeps its look";
  EXPECT_EQ(Region(1)->Tint(), Color::White());
  manager->UpdateCurrentColor(1);
  EXPECT_EQ(Region(0)->Tint(), Color::White());
  EXPECT_FALSE(manager->scObjects[0].highlighted);
  EXPECT_EQ(Region(1)->Tint(), gray);
  EXPECT_EQ(Region(3)->Tint(), Color::White()) << "regions without a palette colour are never highlighted";
}

TEST_F(ColoringTest, AFilledGradientRegionShowsItsGradientAtFullBrightness) {
  Open(ReadFixture("basic.svg"));
  manager->UpdateCurrentColor(2);
  ASSERT_EQ(Region(5)->Tint(), manager->gray);
  Region(5)->FillShape();
  EXPECT_EQ(Region(5)->Tint(), Color::White());
  EXPECT_NE(Region(5)->GetComponent<MeshRenderer>()->GetMaterial()->MainTexture(), nullptr);
}

TEST_F(ColoringTest, ZoomedInTapsFillMatchingRegionsSaveAtOnceAndExplainTheRest) {
  Open(ReadFixture("basic.svg"));
  ZoomIn();
  Tap(BLUE);
  EXPECT_EQ(screen->messages.back(), "Pick a color from the palette.");
  manager->UpdateCurrentColor(0);
  Tap(BLUE);
  EXPECT_EQ(screen->messages.back(), "Choose correct shape.");
  EXPECT_FALSE(manager->scObjects[1].done);

  Tap(RED_A);
  EXPECT_TRUE(manager->scObjects[0].done);
  EXPECT_EQ(Region(0)->Tint(), Color(1, 0, 0, 1));
  EXPECT_EQ(Saved("art.kov").coloredShapes, std::vector<int32_t>{0});
  EXPECT_EQ(NumbersManager::Instance()->GetNumberBuId(0), nullptr);
  screen->messages.clear();
  Tap(RED_A);
  EXPECT_EQ(screen->messages.back(), "That's already done.");
  EXPECT_EQ(Saved("art.kov").coloredShapes, std::vector<int32_t>{0}) << "a repeated id changes nothing";

  // The last red region completes the colour: button finished, selection cleared.
  Tap(RED_B);
  EXPECT_EQ(screen->completed, std::vector<int>{0});
  EXPECT_EQ(manager->currentColor, -1);
  Tap(BLUE);
  EXPECT_EQ(screen->messages.back(), "Pick a color from the palette.");
}

TEST_F(ColoringTest, TapsOnTheBackgroundSayTheAreaIsEmpty) {
  Open(ReadFixture("basic.svg"));
  ZoomIn();
  Tap({480, 480});
  ASSERT_FALSE(screen->messages.empty());
  EXPECT_EQ(screen->messages.back(), "That area is empty.");
}

TEST_F(ColoringTest, BlackRegionsFillThemselvesAfterASecondAndAreSaved) {
  // Without the flat line, the black region is the last one without a palette colour.
  std::string svg = ReadFixture("basic.svg");
  const size_t line = svg.find("<line x1");
  svg.erase(line, svg.find("/>", line) + 2 - line);
  Open(svg);
  EXPECT_FALSE(manager->scObjects[3].done);
  EXPECT_FALSE(SavedExists("art.kov"));
  manager->UpdateCurrentColor(1);
  Step(30);
  EXPECT_TRUE(manager->scObjects[3].done);
  EXPECT_EQ(Region(3)->Tint(), Color::Black());
  EXPECT_EQ(Saved("art.kov").coloredShapes, std::vector<int32_t>{3});
  // The last region without a palette colour clears the selection, the greys stay.
  EXPECT_EQ(manager->currentColor, -1);
  EXPECT_EQ(Region(1)->Tint(), manager->gray);
}

TEST_F(ColoringTest, FlatRegionsNeverFillAndKeepTheSelection) {
  Open(ReadFixture("basic.svg"));
  manager->UpdateCurrentColor(1);
  Step(40);
  EXPECT_TRUE(manager->scObjects[3].done);
  EXPECT_FALSE(manager->scObjects[4].done);
  EXPECT_EQ(manager->currentColor, 1) << "the flat region still counts as an unfilled colour -1 region";
}

TEST_F(ColoringTest, ArtworkCompletesOnItsLastPaletteRegionWhateverTheOthers) {
  Open(ReadFixture("basic.svg"));
  LogCapture log(false);
  for (int c = 0; c < 4; ++c) {
    manager->UpdateCurrentColor(c);
    for (size_t i = 0; i < manager->scObjects.size(); ++i)
      if (manager->scObjects[i].colorID == c) Region(int(i))->FillIn();
  }
  // Black (not yet self-filled) and flat regions do not hold it up.
  EXPECT_FALSE(manager->scObjects[3].done);
  EXPECT_EQ(log.Count("artwork complete!"), 1u);
  EXPECT_TRUE(Saved("art.kov").isCompleted);
  EXPECT_TRUE(camera->isLerping);
  EXPECT_TRUE(manager->particles->ActiveSelf());
  EXPECT_NE(std::find(screen->calls.begin(), screen->calls.end(), "ActivateWon"), screen->calls.end());
}

TEST_F(ColoringTest, AnArtworkSavedCompleteShowsItsFinishedStateAtOnceAndRewritesItsFile) {
  Save("art.kov", {false, {0, 1, 2, 3, 4, 5, 6}, {}});
  LogCapture log(false);
  Open(ReadFixture("basic.svg"));
  EXPECT_EQ(screen->completed, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(log.Count("artwork complete!"), 1u) << "once, not once per finished colour";
  EXPECT_TRUE(Saved("art.kov").isCompleted);
}

TEST_F(ColoringTest, ZoomedOutTapFillsOnlyTheFirstReportedRegionSilently) {
  Open(ReadFixture("overlap.svg"));
  manager->UpdateCurrentColor(2);  // green: two neighbours under one wide tap
  Tap({30, 485});
  EXPECT_EQ(int(manager->scObjects[2].done) + int(manager->scObjects[3].done), 1);
  EXPECT_EQ(host->changed, 1);
  manager->UpdateCurrentColor(1);
  Tap({20, 485});
  EXPECT_TRUE(screen->messages.empty()) << "no message in this path";
}

TEST_F(ColoringTest, TapsNeverFillARegionCoveredByTheOneDrawnOnTop) {
  Open(ReadFixture("overlap.svg"));
  manager->UpdateCurrentColor(0);  // red lies under the blue square
  Tap({256, 256});                 // zoomed out
  EXPECT_FALSE(manager->scObjects[0].done);
  ZoomIn();
  Tap({256, 256});  // zoomed in
  EXPECT_FALSE(manager->scObjects[0].done);
  EXPECT_EQ(screen->messages.back(), "Choose correct shape.");
  manager->UpdateCurrentColor(1);
  Tap({256, 256});
  EXPECT_TRUE(manager->scObjects[1].done);
}

TEST_F(ColoringTest, AnInterstitialIsShownWhenTheCounterIsEven) {
  for (int counter : {4, 5}) {
    host->interstitials = 0;
    host->interstitialAdCounter = counter;
    Open(ReadFixture("basic.svg"));
    EXPECT_EQ(host->interstitials, counter % 2 == 0 ? 1 : 0) << counter;
  }
}

TEST_F(ColoringTest, AutoColouringFillsOnePerFrameAndNeverTheLastRegion) {
  Open(ReadFixture("basic.svg"));
  screen->StartRoutine(manager->AuroColoring());
  Step();
  int done = 0;
  for (const auto& r : manager->scObjects) done += r.done;
  EXPECT_LE(done, 2) << "one region per frame";
  Step(10);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(manager->scObjects[size_t(i)].done) << i;
  EXPECT_FALSE(manager->scObjects[6].done);
  EXPECT_FALSE(Saved("art.kov").isCompleted);
}

TEST_F(ColoringTest, HintsFrameAnUnfilledRegionOfTheColourByLabelOrRecord) {
  Open(ReadFixture("basic.svg"));
  Region(0)->FillShape();  // region 0 is filled outside any colour
  manager->UpdateCurrentColor(0);
  float announced = -1;
  camera->OnCameraOrthoSizeChange.Add([&](float w) { announced = w; });
  // The camera glides there rather than jumping: a tenth of a second in, it is on its way.
  manager->UseHint();
  Step(3);
  EXPECT_LT(camera->GetTransform().Position().y, 2.0f);
  EXPECT_GT(camera->GetTransform().Position().y, 0.1f);
  for (int i = 0; i < 3; ++i) {
    manager->UseHint();
    Step(40);  // the glide, under 0.6 s
    // Only region 2 is left: its label sits at (-0.1575, 2.145), 0.7 units wide.
    EXPECT_NEAR(camera->GetTransform().Position().x, -0.1575f, 1e-3f);
    EXPECT_NEAR(camera->GetTransform().Position().y, 2.145f, 1e-3f);
    EXPECT_NEAR(camera->cam->OrthographicSize(), 0.7f / 25.0f, 1e-4f);
    EXPECT_FLOAT_EQ(announced, camera->GetCameraPixelWidth()) << "the labels know the width it ends at";
  }
  // Green has no label: the record's centre and width frame it.
  manager->UpdateCurrentColor(3);
  manager->UseHint();
  Step(40);
  EXPECT_NEAR(camera->GetTransform().Position().x, -0.06f, 1e-3f);
  EXPECT_NEAR(camera->GetTransform().Position().y, -0.94f, 1e-3f);
  EXPECT_NEAR(camera->cam->OrthographicSize(), 1.0f, 1e-4f);
}

TEST_F(ColoringTest, HintsPickTheirRegionFromTheSeededSource) {
  Open(ReadFixture("basic.svg"));
  manager->UpdateCurrentColor(0);  // two red regions to choose from
  auto picks = [&] {
    std::vector<float> xs;
    for (int i = 0; i < 16; ++i) {
      manager->UseHint();
      Step(40);  // the camera glides to the hint's region
      xs.push_back(camera->GetTransform().Position().x);
    }
    return xs;
  };
  Random::Seed(11);
  const std::vector<float> first = picks();
  Random::Seed(11);
  EXPECT_EQ(picks(), first);
  EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 16) << "both regions come up";
}

}  // namespace
}  // namespace coloring_test
