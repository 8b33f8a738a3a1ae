// The load queue: the order and timing of deliveries, and the bounded picture cache.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/ThumbnailLoader.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

using namespace platform;

namespace {

// Drives a ThumbnailLoader frame by frame and records what it delivers. SetUp points the data
// folder at an empty directory, so a record has no thumbnail file unless a test writes one, and
// hooks a listener that appends each name and picture to the delivered list. Tests queue records
// by index, advance the engine with Step and compare the arrivals so far, which shows both the
// order and the frame of each delivery.
class ThumbnailQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = testenv::FreshDataFolder("thumbnail-queue");
    engine = std::make_unique<Engine>();
    loader = GameObject::Create("gallery")->AddComponent<ThumbnailLoader>();
    loader->OnImageLoaded.Add(
        [this](const std::string& name, TexturePtr picture) { delivered.emplace_back(name, std::move(picture)); });
    for (const char* id : {"a", "b", "c", "d"}) {
      auto record = std::make_unique<HDWallpaper>();
      record->id = id;
      // Each record gets a texture of its own, so comparing pointers tells whose preview was
      // delivered.
      record->non_color_wallpaper_image = Sprite::Create(std::make_shared<Texture>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f},
                                                         100);
      records.push_back(std::move(record));
    }
  }
  void TearDown() override {
    // The engine goes first, while the data folder override is still in place.
    engine.reset();
    DataFolder::SetOverride({});
  }

  HDWallpaper* R(int i) { return records[i].get(); }
  TexturePtr Preview(int i) { return records[i]->non_color_wallpaper_image->GetTexture(); }
  void Step() { engine->Step(1.0f / 30.0f); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& d : delivered) names.push_back(d.first);
    return names;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
  // Not owned: the component sits on the gallery object created in SetUp, so don't use it after
  // TearDown resets the engine.
  ThumbnailLoader* loader = nullptr;
  std::vector<std::unique_ptr<HDWallpaper>> records;
  std::vector<std::pair<std::string, TexturePtr>> delivered;
};

TEST_F(ThumbnailQueueTest, UncachedRecordsArriveOnePerFrameInTheOrderAskedAndQueueOnce) {
  loader->LoadImageinOrder(R(0));
  loader->LoadImageinOrder(R(1));
  loader->LoadImageinOrder(R(0));  // still queued: not again
  loader->LoadImageinOrder(R(2));
  loader->LoadImageinOrder(R(1));
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(loader->orderToLoad.size(), 3u);
  // One entry per step. The fourth repeats the third: five requests for three records give three
  // deliveries and then nothing more.
  const std::vector<std::vector<std::string>> afterFrame = {{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}};
  for (const auto& expected : afterFrame) {
    Step();
    EXPECT_EQ(Names(), expected);
  }
  // Without a thumbnail each gets its uncoloured preview.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(delivered[i].second, Preview(i));
  EXPECT_TRUE(loader->orderToLoad.empty());
}

// Both calls deliver the same cached texture; LoadImageinOrder does so before it returns,
// LoadRecentInOrder only in the next frame.
TEST_F(ThumbnailQueueTest, ACachedPictureIsAnsweredInTheCallOnlyByLoadImageinOrder) {
  R(0)->wallpaper_image = std::make_shared<Texture>(300, 300);
  loader->LoadImageinOrder(R(0));
  ASSERT_EQ(Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(delivered[0].second, R(0)->wallpaper_image);

  delivered.clear();
  loader->LoadRecentInOrder(R(0));
  EXPECT_TRUE(delivered.empty());
  Step();
  ASSERT_EQ(Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(delivered[0].second, R(0)->wallpaper_image);
}

TEST_F(ThumbnailQueueTest, EveryDeliveryAdvancesTheQueueEvenFromOutsideIt) {
  loader->LoadImageinOrder(R(0));
  loader->LoadImageinOrder(R(1));
  loader->LoadImageinOrder(R(2));
  // A cached answer from outside the queue takes "a" off it and starts "b" at once;
  // the routine already under way for "a" still delivers.
  R(3)->wallpaper_image = std::make_shared<Texture>(300, 300);
  loader->LoadImageinOrder(R(3));
  EXPECT_EQ(Names(), std::vector<std::string>{"d"});
  ASSERT_EQ(loader->orderToLoad.size(), 2u);
  EXPECT_EQ(loader->orderToLoad.front(), R(1));
  Step();
  // Two pictures arrive in one frame because the routines for "a" and "b" were both under way.
  EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b"}));
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b", "c"}));
  EXPECT_TRUE(loader->orderToLoad.empty());
}

// After one step "a" has arrived, "b" is loading and "c" waits, so clearing loses only "c". The
// three further steps give it time to turn up if it were still queued.
TEST_F(ThumbnailQueueTest, ClearOrderDropsWhatWaitsButNotWhatIsUnderWay) {
  for (int i = 0; i < 3; ++i) loader->LoadImageinOrder(R(i));
  Step();  // "a" arrives and "b" starts
  loader->ClearOrder();
  EXPECT_TRUE(loader->orderToLoad.empty());
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  // The queue works again afterwards.
  loader->LoadImageinOrder(R(2));
  Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ThumbnailQueueTest, AThumbnailFileIsReadWhenFirstAskedForAndABrokenOneGivesThePreview) {
  Texture picture(2, 2);
  picture.SetPixels(std::vector<Color32>(4, Color32(10, 200, 30, 255)));
  const auto png = picture.EncodeToPNG(false);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // loader reads it.
  std::ofstream(dataDir / "a.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  std::ofstream(dataDir / "b.png", std::ios::binary) << "not a picture";
  loader->LoadImageinOrder(R(0));
  loader->LoadImageinOrder(R(1));
  // Must exist before the steps, since the message about the broken file is logged while they run.
  LogCapture log(false);
  Step();
  Step();
  ASSERT_EQ(delivered.size(), 2u);
  ASSERT_NE(R(0)->wallpaper_image, nullptr);
  EXPECT_EQ(delivered[0].second, R(0)->wallpaper_image);
  // All four pixels have the same colour, so the check doesn't depend on row order.
  EXPECT_EQ(R(0)->wallpaper_image->GetPixel(1, 1), Color32(10, 200, 30, 255));
  EXPECT_EQ(delivered[1].second, Preview(1));
  // The preview is only delivered, not stored as the record's thumbnail.
  EXPECT_EQ(R(1)->wallpaper_image, nullptr);
  EXPECT_EQ(log.Count("b.png is not a readable picture"), 1u);
}

// The flag passed to Touch tells whether the picture can be read back from its file. With room for
// three, the fourth picture forces one out. From oldest to newest use the order is 0, 2, 1, 3;
// record 0 is passed over because its flag is false, so record 2 loses its picture.
TEST(ThumbnailCache, DropsTheLeastRecentlyUsedPictureThatItsFileCanGiveBack) {
  std::vector<HDWallpaper> records(4);
  for (HDWallpaper& r : records) r.wallpaper_image = std::make_shared<Texture>(1, 1);
  ThumbnailCache cache(3);
  cache.Touch(&records[0], false);  // only in memory: kept whatever its age
  cache.Touch(&records[1], true);
  cache.Touch(&records[2], true);
  cache.Touch(&records[1], true);  // used again: now the most recent
  cache.Touch(&records[3], true);
  EXPECT_NE(records[0].wallpaper_image, nullptr);
  EXPECT_NE(records[1].wallpaper_image, nullptr);
  EXPECT_EQ(records[2].wallpaper_image, nullptr);
  EXPECT_NE(records[3].wallpaper_image, nullptr);
}

}  // namespace
