// The colouring scene and the game around it: a neighbour that is not there is said, never
// silently skipped.
#include "tests/engine/ColoringFixture.h"

namespace coloring_test {
namespace {

TEST_F(ColoringTest, ASceneBuiltWithoutAHostStopsInDebugAndLogsOnceInRelease) {
  RegisterColoringScene(nullptr);
  LogCapture log(false);
  auto open = [this] {
    SceneManager::LoadScene("Coloring");
    Step(10);
  };
  EXPECT_DEBUG_DEATH(open(), "hands in a ColoringHost");
#ifdef NDEBUG
  EXPECT_EQ(log.Count("no ColoringHost was handed in"), 1u);
  EXPECT_EQ(log.Count("no current artwork to colour"), 1u);
  EXPECT_TRUE(SVGManager::Instance()->shapes.empty());
#endif
}

TEST_F(ColoringTest, AnImportWithoutAColouringScreenSaysSoOnce) {
  host->screen = nullptr;
  artwork.id = "art";
  artwork.svgData = ReadFixture("basic.svg");
  LogCapture log(false);
  SceneManager::LoadScene("Coloring");
  Step(10);
  ASSERT_FALSE(SVGManager::Instance()->shapes.empty()) << "the import ran";
  EXPECT_EQ(log.Count("no colouring screen is shown"), 1u);
}

}  // namespace
}  // namespace coloring_test
