/*
 * Drives the gallery, its category drawer, the rating dialog and the reset question through the
 * real screen manager, with six hand-made artworks in place of a library. The fixture fills the
 * gallery manager first and then creates the screens, which read their lists from it. Tests act by
 * calling press handlers or raising the manager's static events, step the engine where a screen
 * needs time to open or close, and then look at widgets, settings and save files. Progress goes
 * through real `.kov` files in a data folder made afresh for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "coloring_ui/PlayerData.h"
#include "core/BuildSettings.h"
#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"
#include "platform/widgets/Widgets.h"
#include "screens/CategoryCell.h"
#include "screens/DrawerScreen.h"
#include "screens/GalleryItem.h"
#include "screens/GalleryScreen.h"
#include "screens/RatePrompt.h"
#include "screens/RateUI.h"
#include "screens/RecentThumbnail.h"
#include "screens/StoreUrl.h"
#include "tests/screens/LibraryScreensFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

namespace {

using namespace platform;

/// The library scene with a gallery manager that holds hand-made lists: "All" (every
/// artwork), "Five" (a..e) and "One" (f).
class GalleryScreenTest : public ::testing::Test {
 protected:
  // The order matters: the data folder is replaced before settings or saves are touched, and the
  // lists, the current category and the advert counter are set before the screens exist, because
  // creating them already shows the gallery.
  void SetUp() override {
    testenv::FreshDataFolder("gallery-screen");
    Display::SetOverride(1080, 1920);
    UiSystem::Attach(engine);
    Settings::CloseShared();
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
      records.push_back(std::make_unique<HDWallpaper>());
      records.back()->id = id;
      records.back()->svgData = "<svg/>";
    }
    GameObject* holder = GameObject::Create("GalleryManager");
    holder->SetActive(false);  // the lists are made here, not read from a library
    gallery = holder->AddComponent<GalleryManager>();
    GalleryManager::SetInstance(gallery);
    gallery->Categories = {"All", "Five", "One"};
    for (int i = 0; i < 6; ++i) gallery->categoryArts["All"].push_back(records[i].get());
    for (int i = 0; i < 5; ++i) gallery->categoryArts["Five"].push_back(records[i].get());
    gallery->categoryArts["One"] = {records[5].get()};
    // Differs from the order of `Categories`. The drawer's rows follow `Categories`: its test
    // finds "Five" in row 1 and "One" in row 2.
    gallery->categoryOrder = {"Five", "One", "All"};
    gallery->currentCategory = "Five";

    PlayerData::Instance()->interstitialAdCounter = 0;
    screens = screens_test::CreateLibraryScreens();
    Frame(2);
  }

  // The events, the settings and the overrides are static and outlive the fixture, so they are
  // reset here. Handlers left on the events would reach into the next test.
  void TearDown() override {
    GalleryManager::OnImageLoaded.Clear();
    GalleryManager::OnDelete.Clear();
    Settings::CloseShared();
    DataFolder::SetOverride({});
    Display::SetOverride(0, 0);
  }

  // Steps the engine by a thirtieth of a second per frame, so `Frame(12)` lets 0.4 s of game time
  // pass.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(1.0f / 30.0f);
  }

  GalleryScreen* Gallery() const {
    return dynamic_cast<GalleryScreen*>(screens->GetActiveScreen(ScreenNames::GALLERY_SCREEN));
  }
  // The cell at `row`, with `k` 0 for the left and 1 for the right, or null when the list does not
  // show that row. The gallery must be an active screen.
  RecentThumbnail* Cell(int row, int k) const {
    GameObject* shown = Gallery()->mListView->ShownRow(row);
    return shown ? shown->GetComponent<GalleryItem>()->mItemList[k].Get() : nullptr;
  }
  std::vector<CategoryCell*> DrawerRows() const {
    std::vector<CategoryCell*> cells;
    auto* drawer = dynamic_cast<DrawerScreen*>(screens->GetActiveScreen(ScreenNames::DRAWER_SCREEN));
    for (GameObject* row : drawer->mListView->ShownRows()) cells.push_back(row->GetComponent<CategoryCell>());
    return cells;
  }
  // Writes a save with one fill straight to disk. No cell is told of it: a cell takes up the new
  // state when an event for its artwork arrives.
  static void Progress(const std::string& id, bool completed) {
    PlayerArtworkData record;
    record.isCompleted = completed;
    record.coloredShapes = {0};
    SVG::Utils::SerializeAndSave(record, id + ".kov");
  }

  Engine engine;
  // Owns the artworks. The gallery's lists hold raw pointers to them, so the records must stay in
  // place as long as those lists are used.
  std::vector<std::unique_ptr<HDWallpaper>> records;
  GalleryManager* gallery = nullptr;
  UIScreenManager* screens = nullptr;
};

// The count rounds up: 5 artworks need two full rows and a half one, and 615 need 307 full rows
// and one more, 308.
TEST(GalleryRows, TwoArtworksARow) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 3}, {6, 3}, {615, 308}};
  for (auto [artworks, rows] : cases) EXPECT_EQ(GalleryScreen::RowCount(artworks), rows) << artworks;
}

// Artwork n sits in row n / 2, cell n % 2. "b" (1) is at row 0 right and "e" (4) at row 2 left;
// index 5 does not exist in this category, so the last right cell is off.
TEST_F(GalleryScreenTest, FiveArtworksFillThreeRowsLeavingTheLastRightCellOff) {
  ASSERT_NE(Gallery(), nullptr);
  EXPECT_EQ(Gallery()->mListItemTotalCount, 5);
  EXPECT_EQ(Gallery()->mListView->RowCount(), 3);
  ASSERT_EQ(Gallery()->mListView->ShownRows().size(), 3u);
  EXPECT_EQ(Cell(0, 1)->currentWallpaper->id, "b");
  EXPECT_EQ(Cell(2, 0)->currentWallpaper->id, "e");
  EXPECT_TRUE(Cell(2, 0)->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Cell(2, 1)->GetGameObject().ActiveSelf());
  EXPECT_EQ(Gallery()->categoryTitle->GetText(), "Five");
}

TEST_F(GalleryScreenTest, ACellShowsOnlyItsOwnPictureWithTheCheckMarkOfAFinishedArtwork) {
  RecentThumbnail* cell = Cell(0, 0);  // "a"
  Progress("a", true);
  // The event reaches every listening cell with the id of one artwork. This cell holds "a", so it
  // must keep its loader running although a finished save for "a" is already on disk.
  GalleryManager::OnImageLoaded("b", nullptr);
  EXPECT_FALSE(cell->isComplited);
  EXPECT_TRUE(cell->loader->ActiveSelf());

  GalleryManager::OnImageLoaded("a", nullptr);
  EXPECT_TRUE(cell->isComplited);
  EXPECT_FALSE(cell->loader->ActiveSelf());
  ASSERT_NE(cell->checkmark.Get(), nullptr);
  EXPECT_TRUE(cell->checkmark->ActiveSelf());
  EXPECT_EQ(cell->checkmark->GetTransform().Parent(), &cell->GetGameObject().GetTransform());

  // Reset elsewhere: the cell asks again and drops its mark; an unfinished one shows progress.
  Progress("a", false);
  GalleryManager::OnDelete("a");
  EXPECT_FALSE(cell->isComplited);
  EXPECT_FALSE(cell->checkmark->ActiveSelf());
  GalleryManager::OnImageLoaded("a", nullptr);
  EXPECT_FALSE(cell->checkmark->ActiveSelf());
  EXPECT_TRUE(cell->progressBar->ActiveSelf());
}

TEST_F(GalleryScreenTest, TheDrawerHighlightsTheCurrentCategoryAndAPressMovesIt) {
  Gallery()->OnMenuPress();
  Frame(2);
  EXPECT_TRUE(DrawerRows().empty());  // the rows come after the delayed fills
  Frame(8);
  std::vector<CategoryCell*> rows = DrawerRows();
  ASSERT_EQ(rows.size(), 3u);
  const Color violet = SVG::Utils::GetColorFromHex(CategoryCell::HIGHLIGHT_COLOR);
  // The current row and the others use the same two colours swapped between background and title,
  // so both are checked along with the flag.
  auto highlighted = [&](CategoryCell* cell) {
    return cell->isActive && cell->backGroundImg->GetColor() == violet && cell->txtTitle->GetColor() == Color::White();
  };
  auto plain = [&](CategoryCell* cell) {
    return !cell->isActive && cell->backGroundImg->GetColor() == Color::White() && cell->txtTitle->GetColor() == violet;
  };
  EXPECT_TRUE(plain(rows[0]));
  EXPECT_TRUE(highlighted(rows[1]));
  EXPECT_TRUE(plain(rows[2]));

  rows[1]->OnPress();  // the current row: nothing
  EXPECT_TRUE(highlighted(rows[1]));
  EXPECT_EQ(Gallery()->mListItemTotalCount, 5);

  // The press takes effect at once: no frame is stepped before the checks, and the cells fetched
  // earlier are still the ones repainted.
  rows[2]->OnPress();
  EXPECT_EQ(gallery->currentCategory, "One");
  EXPECT_TRUE(plain(rows[1]));
  EXPECT_TRUE(highlighted(rows[2]));
  EXPECT_EQ(Gallery()->mListItemTotalCount, 1);
  EXPECT_EQ(Gallery()->mListView->RowCount(), 1);
  EXPECT_EQ(Cell(0, 0)->currentWallpaper->id, "f");
  EXPECT_TRUE(screens->IsVisible(ScreenNames::DRAWER_SCREEN));  // open until back
}

TEST_F(GalleryScreenTest, BackQuitsOnlyWhenTheGalleryIsAlone) {
  Gallery()->OnMenuPress();
  Frame(10);
  screens->Back();
  // Gives the drawer time to close. Without it the second back could still meet the drawer instead
  // of the lone gallery.
  Frame(20);
  EXPECT_FALSE(screens->IsVisible(ScreenNames::DRAWER_SCREEN));
  EXPECT_FALSE(engine.QuitRequested());
  screens->Back();
  EXPECT_TRUE(engine.QuitRequested());
}

// The one show counted here is the opening in `SetUp`, which set the counter to 0 beforehand. The
// settings start empty, so the rating date can only come from that show.
TEST_F(GalleryScreenTest, EachShowCountsTowardsTheInterstitialAndTheFirstOnlyRecordsTheDate) {
  EXPECT_EQ(PlayerData::Instance()->interstitialAdCounter, 1);
  EXPECT_FALSE(Gallery()->rateScreen->ActiveSelf());
  EXPECT_FALSE(Settings::Shared().GetString(RatePrompt::RATE_TIME).empty());
}

TEST_F(GalleryScreenTest, RatingYesOpensTheStorePageOnlyOnline) {
  auto* rate = Gallery()->rateScreen->GetComponent<RateUI>();
  Application::ClearOpenedUrls();
  // Offline comes first because the saved answer persists: after an online yes the setting would
  // be 1 and the offline turn could not show that it stays 0.
  for (bool online : {false, true}) {
    Application::SetInternetReachable(online);
    Gallery()->rateScreen->SetActive(true);
    rate->Yes();
    EXPECT_FALSE(Gallery()->rateScreen->ActiveSelf());
    EXPECT_EQ(Settings::Shared().GetInt(RatePrompt::RATE_APP), online ? 1 : 0);
  }
  Application::SetInternetReachable(true);
  // Exactly one address after two presses, so the offline one opened nothing.
  EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{StoreUrl()});
  EXPECT_NE(StoreUrl().find("?id=" + std::string(BuildSettings::ApplicationId())), std::string::npos);
}

TEST_F(GalleryScreenTest, ResetAllAsksFirstThenClearsTheColouredArtworks) {
  Progress("a", true);
  Progress("b", false);
  Gallery()->OnResetAllPress();
  Frame(12);
  std::vector<std::string> texts;
  for (UIText* text : FindObjectsOfType<UIText>()) texts.push_back(text->GetText());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Alert!"), texts.end());
  EXPECT_NE(
      std::find(texts.begin(), texts.end(), "Do you want to reset all the colored artwork? This cannot be undone."),
      texts.end());
  EXPECT_TRUE(SVG::Utils::FileExist("a.kov"));  // nothing before the answer
  // Finds the dialog's button by its label, as the dialog is built at run time. A "Yes" below a
  // `RateUI` belongs to the rating question and is passed over.
  Button* yes = nullptr;
  for (Button* button : FindObjectsOfType<Button>())
    if (GameObject* label = button->GetGameObject().Find("Text"))
      if (label->GetComponent<UIText>()->GetText() == "Yes" &&
          button->GetGameObject().GetComponentInParent<RateUI>() == nullptr)
        yes = button;
  ASSERT_NE(yes, nullptr);
  yes->Press();
  // Lets the answer be carried out. Both saves must go, the finished "a" and the unfinished "b".
  Frame(12);
  EXPECT_FALSE(SVG::Utils::FileExist("a.kov"));
  EXPECT_FALSE(SVG::Utils::FileExist("b.kov"));
}

}  // namespace
