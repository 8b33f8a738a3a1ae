// The gallery manager on a small fixture library: the category lists, the started
// artworks split by their basic progress, the return from colouring, the resets and the
// artwork last changed.
#include "tests/library/LibraryFixture.h"

namespace library_test {
namespace {

using ::testing::ElementsAre;

TEST_F(LibraryTest, CategoriesHoldTheirFoldersAndTheAllListHoldsThemInOrder) {
  GalleryManager* gallery = Create();
  EXPECT_EQ(gallery->currentCategory, "All");
  // The three folders and the "All" list.
  EXPECT_EQ(gallery->categoryArts.size(), 4u);
  EXPECT_THAT(Ids(gallery->categoryArts["Animals"]), ElementsAre("cat", "dog"));
  EXPECT_THAT(Ids(gallery->categoryArts["Shapes"]), ElementsAre("star_special", "tulip"));
  const std::vector<HDWallpaper*>& all = gallery->categoryArts["All"];
  // "All" joins Animals, Flowers and Shapes in that order, so places 2 and 3 are from Flowers and
  // 4 and 5 from Shapes.
  EXPECT_THAT(Ids(all), ElementsAre("cat", "dog", "rose", "tulip", "star_special", "tulip"));
  // The same record objects, an artwork of two categories standing twice.
  EXPECT_EQ(all[3], gallery->categoryArts["Flowers"][1]);
  EXPECT_EQ(all[5], gallery->categoryArts["Shapes"][1]);
  // Each category has its own tulip record, because each has its own SVG file; only the id is
  // shared.
  EXPECT_NE(all[3], all[5]);
  EXPECT_TRUE(gallery->CategoryList("Plants").empty()) << "an unknown category reads as an empty list";
  // Comparing addresses shows that the very same list is returned and not an equal copy.
  EXPECT_EQ(&gallery->CategoryList(""), &all) << "the empty name stands for every artwork";

  // The SVG text is read when first needed, from the record's own folder.
  HDWallpaper* tulip = all[5];
  // Checked before SvgData is called, since that call is what reads the text.
  EXPECT_TRUE(tulip->svgData.empty());
  EXPECT_EQ(gallery->SvgData(*tulip), "<svg id=\"Shapes/tulip\"/>");
  EXPECT_NE(gallery->PreviewTexture(*tulip), nullptr);
}

TEST_F(LibraryTest, CategoryListsWithoutFoldersOrRepeatedAreSafe) {
  GameObject* object = GameObject::Create("GalleryManager");
  // The object is held inactive while the component is added, so that Categories can be replaced
  // before activation builds the lists from it.
  object->SetActive(false);
  auto* gallery = object->AddComponent<GalleryManager>();
  // The first name stands for the list of everything, whatever it is called. The second "Animals"
  // must be dropped, or cat and dog would stand twice in that list.
  gallery->Categories = {"Everything", "Animals", "Missing", "Animals"};
  object->SetActive(true);
  EXPECT_THAT(gallery->Categories, ElementsAre("Everything", "Animals", "Missing"));
  EXPECT_TRUE(gallery->categoryArts["Missing"].empty());
  // Flowers and Shapes exist as folders but are not named here, so their artworks stay out.
  EXPECT_THAT(Ids(gallery->categoryArts["Everything"]), ElementsAre("cat", "dog"));
}

// The library's index lists each category easy to hard and gives the tiers; what it leaves
// out follows in folder order. (Without an index the folder order stands, as above.)
TEST_F(LibraryTest, CategoriesFollowTheLibraryIndex) {
  // The temporary stream closes at the end of this statement, so the index is complete on disk
  // before Create reads it.
  std::ofstream(resources / "Artworks" / "Categories.json")
      << R"({"Categories": ["All", "Animals", "Flowers", "Shapes"], "Artworks": {)"
         R"("Flowers": [{"id": "tulip", "tier": "easy", "regions": 20, "colours": 4}, {"id": "rose", "tier": "hard"}],)"
         R"("Shapes": [{"id": "tulip", "tier": "medium"}, {"tier": "easy"}]}})";
  GalleryManager* gallery = Create();
  // Folder order would be rose, tulip; the index turns it round.
  EXPECT_THAT(Ids(gallery->categoryArts["Flowers"]), ElementsAre("tulip", "rose"));
  EXPECT_EQ(gallery->categoryArts["Flowers"][1]->tier, "hard");
  // The entry without an id is passed over, and star_special, which the index leaves out, is added
  // behind tulip with an empty tier.
  EXPECT_THAT(Ids(gallery->categoryArts["Shapes"]), ElementsAre("tulip", "star_special"));
  EXPECT_EQ(gallery->categoryArts["Shapes"][1]->tier, "");
  // Animals is named as a category but has no artwork entry, so its folder order stands.
  EXPECT_THAT(Ids(gallery->categoryArts["Animals"]), ElementsAre("cat", "dog"));
}

TEST_F(LibraryTest, ABrokenIndexLeavesTheFolderOrder) {
  // Valid JSON of the wrong shape: Flowers is a number where a list is expected, and must not stop
  // the gallery from being built.
  std::ofstream(resources / "Artworks" / "Categories.json") << R"({"Categories": ["All"], "Artworks": {"Flowers": 3}})";
  EXPECT_THAT(Ids(Create()->categoryArts["Flowers"]), ElementsAre("rose", "tulip"));
}

TEST_F(LibraryTest, StartedArtworksSplitByBasicProgressFirstOccurrenceWins) {
  // The flag marks the basic progress as finished, which decides between the two lists.
  Progress("tulip.kov", false);
  Progress("cat.kov", true);
  Progress("rose_freestyle.kov", true);  // freestyle plays no part
  GalleryManager* gallery = Create();
  EXPECT_THAT(Ids(gallery->dataBasicFinished), ElementsAre("cat"));
  // An assertion, because the next line reads element 0. Tulip is in two categories but has one
  // progress file, so it is listed once.
  ASSERT_THAT(Ids(gallery->dataBasicUnfinished), ElementsAre("tulip"));
  EXPECT_EQ(gallery->dataBasicUnfinished[0], gallery->categoryArts["Flowers"][1]) << "Flowers comes before Shapes";
}

TEST_F(LibraryTest, ReturningFromColouringMovesTheArtworkAndRendersItAgain) {
  Progress("tulip.kov", false);
  GalleryManager* gallery = Create();
  std::vector<std::string> delivered;
  GalleryManager::OnImageLoaded.Add([&](const std::string& name, TexturePtr) { delivered.push_back(name); });

  // The Shapes record is opened although start-up put the Flowers one in the unfinished list, so
  // moving the artwork has to go by filename and not by pointer.
  HDWallpaper* tulip = gallery->categoryArts["Shapes"][1];
  gallery->SetSVGString(tulip);
  EXPECT_EQ(gallery->CurrentSVG, tulip);
  EXPECT_EQ(ReadText(dataDir / "tulip"), "<svg id=\"Shapes/tulip\"/>") << "the text is written for the colouring scene";
  // Stands in for the colouring scene, which finishes the artwork between SetSVGString and
  // ReloadCurrentImage.
  Progress("tulip.kov", true);
  gallery->ReloadCurrentImage();
  EXPECT_THAT(Ids(gallery->dataBasicFinished), ElementsAre("tulip"));
  EXPECT_TRUE(gallery->dataBasicUnfinished.empty()) << "the Flowers record had the same filename";
  EXPECT_TRUE(delivered.empty());
  Step(5);  // 0.1 s later the thumbnail comes again
  EXPECT_THAT(delivered, ElementsAre("tulip"));

  // Opened and left without a fill: unfinished until the next start.
  gallery->SetSVGString(gallery->categoryArts["Animals"][1]);
  gallery->ReloadCurrentImage();
  EXPECT_THAT(Ids(gallery->dataBasicUnfinished), ElementsAre("dog"));
  // Builds the lists again from the progress files. The dog has none, so it drops out.
  gallery->LoadFinishiedImages();
  EXPECT_TRUE(gallery->dataBasicUnfinished.empty());
}

TEST_F(LibraryTest, ResetDeletesTheBasicFilesAndKeepsFreestyle) {
  Progress("cat.kov", true);
  Touch("cat.png");
  Progress("cat_freestyle.kov", false);
  Touch("cat_freestyle.png");
  Progress("rose.kov", false);
  GalleryManager* gallery = Create();
  std::vector<std::string> deleted;
  GalleryManager::OnDelete.Add([&](const std::string& name) { deleted.push_back(name); });

  // The plain name selects cat.kov and cat.png; the freestyle pair starts with the same name and
  // must not be caught with them.
  gallery->Reset("cat");
  EXPECT_FALSE(fs::exists(dataDir / "cat.kov"));
  EXPECT_FALSE(fs::exists(dataDir / "cat.png"));
  EXPECT_TRUE(fs::exists(dataDir / "cat_freestyle.kov"));
  EXPECT_TRUE(fs::exists(dataDir / "cat_freestyle.png"));
  EXPECT_TRUE(gallery->dataBasicFinished.empty());
  EXPECT_THAT(Ids(gallery->dataBasicUnfinished), ElementsAre("rose"));
  // One notice for the artwork, although two files were deleted.
  EXPECT_THAT(deleted, ElementsAre("cat"));
}

TEST_F(LibraryTest, ResetAllDeletesEveryBasicProgressAndThumbnail) {
  // The cat and tulip have progress but no thumbnail and the dog a thumbnail but no progress, so
  // either file alone must be enough for an artwork to be reset.
  Progress("cat.kov", true);
  Touch("dog.png");
  Progress("tulip.kov", false);
  Progress("rose_freestyle.kov", false);
  Touch("rose_freestyle.png");
  Settings::Shared().SetString(GalleryManager::LAST_MODIFIED_FILE, "tulip");
  GalleryManager* gallery = Create();
  // Gives the record a picture in memory, which deleting files would not clear.
  gallery->categoryArts["Animals"][0]->wallpaper_image = std::make_shared<Texture>(4, 4);
  std::vector<std::string> deleted;
  GalleryManager::OnDelete.Add([&](const std::string& name) { deleted.push_back(name); });

  gallery->ResetAll();
  for (const char* gone : {"cat.kov", "dog.png", "tulip.kov"}) EXPECT_FALSE(fs::exists(dataDir / gone)) << gone;
  EXPECT_TRUE(fs::exists(dataDir / "rose_freestyle.kov"));
  EXPECT_TRUE(fs::exists(dataDir / "rose_freestyle.png"));
  EXPECT_TRUE(gallery->dataBasicFinished.empty());
  EXPECT_TRUE(gallery->dataBasicUnfinished.empty());
  EXPECT_EQ(gallery->categoryArts["Animals"][0]->wallpaper_image, nullptr) << "the cat's coloured picture is dropped";
  // Tulip is in two categories and is still reported once.
  EXPECT_THAT(deleted, ElementsAre("cat", "dog", "tulip"));
  // The stored name has to go too, as start-up would otherwise render an artwork whose progress
  // was deleted.
  EXPECT_EQ(Settings::Shared().GetString(GalleryManager::LAST_MODIFIED_FILE), "");
}

TEST_F(LibraryTest, PauseAfterAFillStoresTheArtworkWhichStartUpRendersAgain) {
  GalleryManager* gallery = Create();
  gallery->SetSVGString(gallery->categoryArts["Flowers"][0]);
  // An artwork is open, but opening it does not count as a change, so the pause stores nothing.
  engine->OnApplicationPause().Invoke(true);
  EXPECT_FALSE(Settings::Shared().HasKey(GalleryManager::LAST_MODIFIED_FILE)) << "nothing filled yet";
  gallery->SetSVGString(gallery->categoryArts["Shapes"][1]);
  gallery->CurrentSVGChanged = true;  // what a filling tap sets
  // Quitting stores the name just as a pause does, once CurrentSVGChanged is set.
  engine->OnApplicationQuit().Invoke();
  EXPECT_EQ(Settings::Shared().GetString(GalleryManager::LAST_MODIFIED_FILE), "tulip");

  // The next start renders every category's record of it, before the All list exists.
  engine.reset();
  engine = std::make_unique<Engine>();
  std::vector<std::string> delivered;
  // Added before Create, so that no picture rendered during start-up is missed.
  GalleryManager::OnImageLoaded.Add([&](const std::string& name, TexturePtr) { delivered.push_back(name); });
  Create();
  Step(5);
  // One delivery each for the Flowers and the Shapes record; a third would mean that the "All"
  // list had been walked as well.
  EXPECT_THAT(delivered, ElementsAre("tulip", "tulip"));
}

}  // namespace
}  // namespace library_test
