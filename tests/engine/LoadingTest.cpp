// Opening an artwork: the worker thread that reads it, the frames its objects are built
// over, the canvas kept out of the drawing meanwhile, and leaving while it loads.
#include "tests/engine/ColoringFixture.h"

#include <chrono>
#include <thread>

#include "bench/GameLayoutArtwork.h"

namespace coloring_test {
namespace {

class LoadingTest : public ColoringTest {
 protected:
  void TearDown() override {
    ColoringTest::TearDown();
    BackgroundWork::SetLockstep(true);
  }

  /// Loads the scene and runs frames until the cover goes; gives the frames it took. In real
  /// time the frames are paced a little, as a window's are.
  int OpenCounting(const std::string& svg) {
    artwork.id = "art";
    artwork.svgData = svg;
    host->mode = eState::Basic;
    screen->overlayRemoved = false;
    SceneManager::LoadScene("Coloring");
    int frames = 0;
    canvasDrawnWhileLoading = false;
    while (!screen->overlayRemoved && frames < 5000) {
      Step();
      ++frames;
      SVGManager* loading = SVGManager::StoredInstance();
      Camera* view = loading && loading->cam ? loading->cam->cam.Get() : nullptr;
      if (!screen->overlayRemoved && view && (view->cullingMask & (1u << SVGManager::CANVAS_LAYER)) &&
          !loading->shapes.empty())
        canvasDrawnWhileLoading = true;
      if (!BackgroundWork::Lockstep()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    manager = SVGManager::Instance();
    camera = manager->cam.Get();
    return frames;
  }

  /// What the import built, in scene order.
  std::vector<std::string> Built() const {
    std::vector<std::string> names;
    GameObject* container = manager->shapesContainer.Get();
    for (size_t i = 0; container && i < container->ChildCount(); ++i) {
      GameObject* child = container->Child(i);
      auto* r = child->GetComponent<MeshRenderer>();
      names.push_back(child->Name() + " " + std::to_string(r && r->GetMesh() ? r->GetMesh()->VertexCount() : 0));
    }
    names.push_back(std::to_string(manager->numbers.size()) + " labels");
    return names;
  }

  bool canvasDrawnWhileLoading = false;
};

// More regions than a frame builds in a lockstep run: the building spreads over frames,
// the same number every time, and the canvas shows only once the cover goes.
TEST_F(LoadingTest, LockstepOpeningTakesTheSameFramesEveryTimeAndHidesTheCanvasMeanwhile) {
  const std::string svg = bench::GameLayoutArtwork(SVGManager::BUILD_ITEMS_PER_FRAME * 2 + 100);
  const int first = OpenCounting(svg);
  EXPECT_GE(first, 4) << "line art and regions take more than one frame each";
  EXPECT_FALSE(canvasDrawnWhileLoading);
  // The canvas shows with the cover's removal: as the picture of the opening view drawn
  // under the cover in place of its own triangles, or, with no more triangles than a
  // frame's share, as itself.
  ASSERT_TRUE(manager->canvasTiles);
  const bool itself = camera->cam->cullingMask & (1u << SVGManager::CANVAS_LAYER);
  EXPECT_NE(manager->canvasTiles->ShowingPicture(), itself) << "shown with the cover's removal";
  EXPECT_EQ(manager->shapes.size(), size_t(SVGManager::BUILD_ITEMS_PER_FRAME * 2 + 100));
  const std::vector<std::string> built = Built();
  EXPECT_EQ(OpenCounting(svg), first);
  EXPECT_EQ(Built(), built);
}

// In real time frames take what is ready and build by time, not count: the result is the
// lockstep one all the same, saved progress included.
TEST_F(LoadingTest, RealTimeOpeningBuildsWhatALockstepOneBuilds) {
  PlayerArtworkData saved;
  saved.coloredShapes = {0, 5};
  Save("art.kov", saved);
  for (const std::string& svg : {ReadFixture("basic.svg"), bench::GameLayoutArtwork(700)}) {
    BackgroundWork::SetLockstep(true);
    OpenCounting(svg);
    const std::vector<std::string> lockstep = Built();
    const size_t done = std::count_if(manager->scObjects.begin(), manager->scObjects.end(),
                                      [](const ShapeColorObject& r) { return r.done; });
    BackgroundWork::SetLockstep(false);
    OpenCounting(svg);
    EXPECT_FALSE(canvasDrawnWhileLoading);
    EXPECT_EQ(Built(), lockstep);
    EXPECT_EQ(std::count_if(manager->scObjects.begin(), manager->scObjects.end(),
                            [](const ShapeColorObject& r) { return r.done; }),
              done);
    EXPECT_EQ(BackgroundWork::Pending(), 0);
  }
}

// Leaving the scene, or ending the game, while the worker still reads the artwork stops
// it: nothing is built into the next scene and no work stays behind.
TEST_F(LoadingTest, LeavingWhileTheArtworkIsReadStopsTheWork) {
  BackgroundWork::SetLockstep(false);
  artwork.id = "big";
  artwork.svgData = bench::GameLayoutArtwork(3000);
  SceneManager::LoadScene("Coloring");
  for (int i = 0; i < 3 && BackgroundWork::Pending() == 0; ++i) Step();
  EXPECT_EQ(BackgroundWork::Pending(), 1) << "read on a worker, not yet taken";
  OpenCounting(ReadFixture("basic.svg"));  // the scene again, with another artwork
  EXPECT_EQ(manager->shapes.size(), 7u);
  EXPECT_EQ(BackgroundWork::Pending(), 0);

  artwork.svgData = bench::GameLayoutArtwork(3000);
  SceneManager::LoadScene("Coloring");
  for (int i = 0; i < 3 && BackgroundWork::Pending() == 0; ++i) Step();
  EXPECT_EQ(BackgroundWork::Pending(), 1);
  engine->NotifyQuit();
  engine.reset();  // the game ends mid-load
  EXPECT_EQ(BackgroundWork::Pending(), 0);
}

}  // namespace
}  // namespace coloring_test
