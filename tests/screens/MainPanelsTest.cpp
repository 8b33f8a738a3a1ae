// The library scene's other panels on a small library: the modes panel, my works, settings
// with its sound, e-mails and store page, and the element kept above the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coloring_ui/AdManager.h"
#include "content/Sounds.h"
#include "core/BuildSettings.h"
#include "core/Utils.h"
#include "platform/audio/Audio.h"
#include "platform/services/Services.h"
#include "platform/widgets/Widgets.h"
#include "screens/CategoryCell.h"
#include "screens/CreditsPanel.h"
#include "screens/DrawerScreen.h"
#include "screens/GalleryItem.h"
#include "screens/GalleryScreen.h"
#include "screens/MainTabs.h"
#include "screens/MyFeedsScreen.h"
#include "screens/RecentScreen.h"
#include "screens/ResizeBaner.h"
#include "screens/SettingsScreens.h"
#include "tests/library/LibraryFixture.h"
#include "tests/screens/LibraryScreensFixture.h"
#include "ui/MusicManager.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

namespace {

using namespace platform;
using library_test::LibraryTest;

/// The library scene over the fixture library (All, Animals, Flowers, Shapes), with a music
/// manager as the splash makes it. "cat" is started, "rose" finished.
class MainPanelsTest : public LibraryTest {
 protected:
  // Progress is stored and the recorded links and shares are cleared before Build, because Build
  // makes the gallery and already runs two frames. The records are static, so entries left by an
  // earlier test would break the comparisons of whole lists below.
  void SetUp() override {
    LibraryTest::SetUp();
    Progress("cat.kov", false);
    Progress("rose.kov", true);
    Application::ClearOpenedUrls();
    ShareSheet::ClearSharedTexts();
    Application::SetInternetReachable(true);
    // The support mail carries this version in its body, where the test of outward actions expects
    // it as "App%20version%20-1.0".
    Application::SetVersion("1.0");
    Build();
  }

  // Reachability and display size are static too, so a test that ends offline or on another screen
  // size must not pass that on to the next one.
  void TearDown() override {
    Application::SetInternetReachable(true);
    Display::SetOverride(0, 0);
    LibraryTest::TearDown();
  }

  // SetUp and Restart both come through here, so everything that hangs on the current engine is
  // made in this method and the three member pointers are set afresh each time.
  void Build() {
    Display::SetOverride(1080, 1920);
    UiSystem::Attach(*engine);
    GameObject* sound = GameObject::Create("MusicManager");
    // The object stays inactive while its sources and clips are filled in, so that nothing waiting
    // for its activation meets empty fields.
    sound->SetActive(false);
    music = sound->AddComponent<MusicManager>();
    music->Music = GameObject::Create("Music", sound)->AddComponent<AudioSource>();
    music->Effects = GameObject::Create("Effects", sound)->AddComponent<AudioSource>();
    music->AudioClips = {
        AudioClip::FromBytes("click", content::EncodeWav(content::SynthesiseClick(), content::SOUND_RATE))};
    sound->SetActive(true);
    gallery = Create();
    screens = screens_test::CreateLibraryScreens();
    // The gallery screen is shown from the next frame on, and Root() needs it to be active, so
    // frames must pass before a test looks up a panel.
    Step(2);
  }

  /// A restart: a new engine, the stored settings and data folder kept.
  void Restart() {
    // The old engine goes first and the handlers afterwards: both events are static and outlive
    // it, so handlers of the old scene would otherwise still be called in the new one. Pointers a
    // test took before this call must be fetched again.
    engine.reset();
    GalleryManager::OnImageLoaded.Clear();
    GalleryManager::OnDelete.Clear();
    engine = std::make_unique<Engine>();
    Build();
  }

  // The result of the screen lookup is used without a null check, so this and the panel lookups
  // built on it work only while the gallery screen is active.
  GameObject& Root() const { return screens->GetActiveScreen(ScreenNames::GALLERY_SCREEN)->GetGameObject(); }
  MainTabs* Tabs() const { return Root().Find("TabBar")->GetComponent<MainTabs>(); }
  RecentScreen* Recent() const { return Root().Find("RecentPanel")->GetComponent<RecentScreen>(); }
  MyFeedsScreen* Works() const { return Root().Find("MyWorksPanel")->GetComponent<MyFeedsScreen>(); }
  SettingsScreens* Panel() const { return Root().Find("SettingsPanel")->GetComponent<SettingsScreens>(); }
  GalleryScreen* Grid() const {
    return dynamic_cast<GalleryScreen*>(screens->GetActiveScreen(ScreenNames::GALLERY_SCREEN));
  }
  // Collects ids row by row from the rows on screen, not from the whole data list, so a count
  // equals the list length only when every row fits. Cells that are switched off or hold no
  // artwork are skipped, as at the end of a row that is not full.
  static std::vector<std::string> ShownIds(ListView& list) {
    std::vector<std::string> ids;
    for (GameObject* row : list.ShownRows())
      for (const Ref<RecentThumbnail>& cell : row->GetComponent<GalleryItem>()->mItemList)
        if (cell->GetGameObject().ActiveSelf() && cell->currentWallpaper) ids.push_back(cell->currentWallpaper->id);
    return ids;
  }
  static std::string LabelText(Toggle* toggle) {
    return toggle->GetGameObject().Find("Label")->GetComponent<UIText>()->GetText();
  }
  static Color LabelColor(Toggle* toggle) {
    return toggle->GetGameObject().Find("Label")->GetComponent<UIText>()->GetColor();
  }

  // Plain pointers to objects of the current engine; Build replaces them after each restart.
  MusicManager* music = nullptr;
  GalleryManager* gallery = nullptr;
  UIScreenManager* screens = nullptr;
};

// Choosing Basic while Basic is on does two things, emptying the category and showing the content,
// but leaves the list alone. The count therefore stays at the 2 animals until UdateUI runs, and
// then becomes 6 because the empty name selects all artworks.
TEST_F(MainPanelsTest, ChoosingTheActiveModeAgainEmptiesTheCategoryWhichThenStandsForEveryArtwork) {
  Tabs()->Select(MainTabs::MODES);
  Step(5);  // the list is set up 0.1 s after the panel first shows
  RecentScreen* recent = Recent();
  gallery->currentCategory = "Animals";
  recent->UdateUI();
  EXPECT_EQ(recent->mListItemTotalCount, 2);
  // Hidden on purpose, so that the later check proves SetStateBasic itself switches the content on
  // again.
  recent->content->SetActive(false);

  recent->SetStateBasic();
  EXPECT_EQ(gallery->currentState, eState::Basic);
  EXPECT_EQ(recent->mListItemTotalCount, 2) << "the mode did not change, so neither did the list";
  EXPECT_EQ(gallery->currentCategory, "");
  EXPECT_TRUE(recent->content->ActiveSelf());
  // The empty name is the all-artworks list wherever it is looked up.
  recent->UdateUI();
  Step();
  EXPECT_EQ(recent->mListItemTotalCount, 6);
  EXPECT_EQ(ShownIds(*recent->mListView).size(), 6u);
  // The gallery grid reads the same shared category as the modes panel, so the name emptied there
  // also gives 6 artworks here, under the title "All".
  Grid()->UpdateCategories();
  Step();
  EXPECT_EQ(Grid()->mListItemTotalCount, 6);
  EXPECT_EQ(ShownIds(*Grid()->mListView).size(), 6u);
  EXPECT_EQ(Grid()->categoryTitle->GetText(), "All");
}

TEST_F(MainPanelsTest, FreestyleUnHighlightsTheCategoryRowsEvenWhenItIsAlreadyOn) {
  // The category rows belong to the drawer, so it has to be opened and given some frames before
  // its rows can be read.
  Grid()->OnMenuPress();
  Step(10);
  auto rows = [&] {
    std::vector<CategoryCell*> cells;
    auto* drawer = dynamic_cast<DrawerScreen*>(screens->GetActiveScreen(ScreenNames::DRAWER_SCREEN));
    for (GameObject* row : drawer->mListView->ShownRows()) cells.push_back(row->GetComponent<CategoryCell>());
    return cells;
  };
  // One row for each of All, Animals, Flowers and Shapes, with All highlighted at the start.
  ASSERT_EQ(rows().size(), 4u);
  EXPECT_TRUE(rows()[0]->isActive);
  RecentScreen* recent = Recent();
  // Round 0 switches the mode to Freestyle; round 1 calls it again with Freestyle already on,
  // where a shortcut for an unchanged mode would leave the row lit.
  for (int round = 0; round < 2; ++round) {
    // A row is lit anew in each round, since otherwise round 1 would pass merely on the rows
    // cleared in round 0.
    rows()[1]->Highlight();
    recent->SetStateFreestyle();
    EXPECT_EQ(gallery->currentState, eState::Freestyle);
    for (CategoryCell* cell : rows()) EXPECT_FALSE(cell->isActive) << "round " << round;
    EXPECT_TRUE(recent->GetGameObject().ActiveSelf());
  }
}

TEST_F(MainPanelsTest, MyWorksListsCurrentOrFinishedWorksAndOnlyTheCurrentOnesInFreestyle) {
  Tabs()->Select(MainTabs::MY_WORKS);
  Step(2);
  MyFeedsScreen* works = Works();
  const Color violet = SVG::Utils::GetColorFromHex(MyFeedsScreen::UNSELECTED_COLOR);
  ASSERT_EQ(works->toggles.size(), 2u);
  Toggle* current = works->toggles[0].Get();
  Toggle* finished = works->toggles[1].Get();
  // The parent of the toggles holds the whole choice between current and finished works; freestyle
  // hides it as one piece.
  EXPECT_TRUE(current->GetTransform().Parent()->GetGameObject().ActiveSelf());
  EXPECT_TRUE(current->IsOn());
  EXPECT_FALSE(finished->IsOn());
  EXPECT_EQ(LabelColor(current), Color::White());
  EXPECT_EQ(LabelColor(finished), violet);
  // The addresses are compared, not the contents: because the panel points at the manager's list,
  // a work added there later needs no copying to appear.
  EXPECT_EQ(works->displayData, &gallery->dataBasicUnfinished) << "the manager's own list, not a copy";
  EXPECT_EQ(ShownIds(*works->mListView), std::vector<std::string>{"cat"});
  EXPECT_EQ(LabelText(current), "Current works");

  // Only the finished toggle is set; the other one must go off by itself, and the colours, the
  // data and the rows must follow.
  finished->SetIsOn(true);
  Step();
  EXPECT_FALSE(current->IsOn());
  EXPECT_EQ(LabelColor(finished), Color::White());
  EXPECT_EQ(LabelColor(current), violet);
  EXPECT_EQ(works->displayData, &gallery->dataBasicFinished);
  EXPECT_EQ(ShownIds(*works->mListView), std::vector<std::string>{"rose"});
  // The new list starts at its top instead of keeping the scroll offset of the list before it.
  EXPECT_EQ(works->mListView->GetComponent<ScrollView>()->ContentOffset().y, 0.0f);

  // A work the manager moves between its lists shows at the next refresh.
  gallery->dataBasicUnfinished.push_back(gallery->FindRecord("dog"));
  // Finished works were the last choice, so finding cat and dog here instead of rose shows that
  // freestyle goes back to the current works whatever the toggles said.
  gallery->SetFreestyleState();
  works->ActivateContent(true);
  Step();
  EXPECT_FALSE(current->GetTransform().Parent()->GetGameObject().ActiveSelf()) << "no choice in freestyle";
  EXPECT_EQ(ShownIds(*works->mListView), (std::vector<std::string>{"cat", "dog"}));
}

TEST_F(MainPanelsTest, EveryChangeOfMyWorksEmptiesTheThumbnailQueueBeforeItsCellsAsk) {
  Tabs()->Select(MainTabs::MY_WORKS);
  Step(3);
  std::vector<std::string> delivered;
  GalleryManager::OnImageLoaded.Add([&](const std::string& id, TexturePtr) { delivered.push_back(id); });
  // A reference to the loader's own queue, so the assignment in the loop plants a request directly
  // in it.
  std::vector<HDWallpaper*>& queue = gallery->Loader()->orderToLoad;
  HDWallpaper* stray = gallery->FindRecord("tulip");
  // Each way of changing the list is paired with an artwork its new list must ask for: rose for
  // the finished works, cat for the other three.
  const std::pair<void (MyFeedsScreen::*)(), const char*> changes[] = {{&MyFeedsScreen::SetFinishedWorks, "rose"},
                                                                       {&MyFeedsScreen::SetCurrentdWorks, "cat"},
                                                                       {&MyFeedsScreen::SetBasicMode, "cat"},
                                                                       {&MyFeedsScreen::SetFreestyleMode, "cat"}};
  for (const auto& [change, listed] : changes) {
    // A request left from an earlier list, queued but not yet started.
    queue.assign({stray});
    // Emptied for each change, so that a cat delivered in one round is not counted in the next.
    delivered.clear();
    (Works()->*change)();
    // Pictures come from the worker threads; wait for the listed one.
    for (int frame = 0; frame < 90 && std::count(delivered.begin(), delivered.end(), listed) == 0; ++frame) Step();
    // Tulip is in none of these lists, so its picture could only come from the planted request.
    // The wait above ends with the listed picture or after 90 frames, so one that never arrives
    // fails the count below instead of hanging the test.
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), "tulip"), 0) << listed;
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), listed), 1) << listed;
  }
}

TEST_F(MainPanelsTest, OnAFirstStartSoundIsOffAndAClickPlaysAtVolumeZero) {
  Tabs()->Select(MainTabs::SETTINGS);
  Step(2);
  SettingsScreens* panel = Panel();
  // With nothing stored yet, both toggles read as off, the two "off" marks are visible and both
  // sources are at volume 0.
  EXPECT_FALSE(panel->music->IsOn());
  EXPECT_FALSE(panel->effects->IsOn());
  EXPECT_TRUE(panel->musicOff->ActiveSelf());
  EXPECT_TRUE(panel->effectsOff->ActiveSelf());
  EXPECT_EQ(music->Music->GetVolume(), 0.0f);
  EXPECT_EQ(music->Effects->GetVolume(), 0.0f);

  // Any button with the click, here a thumbnail cell of the gallery.
  Tabs()->Select(MainTabs::GALLERY);
  Step();
  GameObject* row = Grid()->mListView->ShownRow(0);
  ASSERT_NE(row, nullptr);
  row->GetComponent<GalleryItem>()->mItemList[0]->GetComponent<Button>()->Press();
  // Switched-off effects do not suppress the call: the click is still played once, only at volume
  // 0. A check of the play count alone would therefore not tell whether sound is on.
  EXPECT_EQ(music->Effects->PlayCount(), 1);
  EXPECT_EQ(music->Effects->LastPlayVolume(), 0.0f);
  EXPECT_EQ(music->Effects->LastClip(), music->AudioClips[0].get());
}

TEST_F(MainPanelsTest, MusicSwitchedOnComesBackOnAfterARestart) {
  Tabs()->Select(MainTabs::SETTINGS);
  Step(2);
  // The toggle acts at once: it hides the "off" mark, raises the volume from 0 to 1 and stores 1
  // under the music key, while the effects key stays at 0.
  Panel()->music->SetIsOn(true);
  EXPECT_FALSE(Panel()->musicOff->ActiveSelf());
  EXPECT_EQ(music->Music->GetVolume(), 1.0f);
  EXPECT_EQ(Settings::Shared().GetInt(MusicManager::MUSIC_KEY), 1);
  EXPECT_EQ(Settings::Shared().GetInt(MusicManager::EFFECTS_KEY), 0);

  Restart();
  // The volumes are checked before the settings panel is opened, so the stored choice must be
  // applied without the panel's help.
  EXPECT_EQ(music->Music->GetVolume(), 1.0f);
  EXPECT_EQ(music->Effects->GetVolume(), 0.0f);
  Tabs()->Select(MainTabs::SETTINGS);
  Step(2);
  EXPECT_TRUE(Panel()->music->IsOn());
  EXPECT_FALSE(Panel()->musicOff->ActiveSelf());
  EXPECT_FALSE(Panel()->effects->IsOn());
}

// The two ways of writing the label differ by one space: loading the stored state puts a space in
// front, flipping it does not. A stored 1 means notifications are off, so the label then offers to
// activate them; 0 gives the opposite text.
TEST_F(MainPanelsTest, TheNotificationLabelFlipsWithoutItsLeadingSpace) {
  Tabs()->Select(MainTabs::SETTINGS);
  Step(2);
  SettingsScreens* panel = Panel();
  EXPECT_EQ(panel->textNotification->GetText(), " Disable Notification");
  panel->DisableNotification();
  EXPECT_EQ(panel->textNotification->GetText(), "Activate Notification");
  EXPECT_EQ(Settings::Shared().GetInt(SettingsScreens::NOTIFICATION_KEY), 1);
  panel->DisableNotification();
  EXPECT_EQ(panel->textNotification->GetText(), "Disable Notification");
  EXPECT_EQ(Settings::Shared().GetInt(SettingsScreens::NOTIFICATION_KEY), 0);
  // The value is written directly and then loaded, so the label comes from LoadNotification and
  // has its leading space again.
  Settings::Shared().SetInt(SettingsScreens::NOTIFICATION_KEY, 1);
  panel->LoadNotification();
  EXPECT_EQ(panel->textNotification->GetText(), " Activate Notification");
}

TEST_F(MainPanelsTest, OutwardActionsOpenExactlyTheirAddressesAndNothingOffline) {
  Tabs()->Select(MainTabs::SETTINGS);
  Step(2);
  SettingsScreens* panel = Panel();
  const std::string support = std::string(BuildSettings::SupportEmail());
  // The expected store link is put together from the build settings, so the test holds for
  // whatever address and application id they contain.
  const std::string store = std::string(BuildSettings::StoreAddress()) +
                            "?id=" + std::string(BuildSettings::ApplicationId());

  Application::SetInternetReachable(false);
  panel->RateUs();
  panel->ShareApp();
  panel->ContactUs();
  panel->Suggestion();
  EXPECT_TRUE(Application::OpenedUrls().empty());
  EXPECT_TRUE(ShareSheet::SharedTexts().empty());
  // Offline, RateUs must not even record that the app was rated; the key has to be absent, not
  // merely 0.
  EXPECT_FALSE(Settings::Shared().HasKey("RateApp"));

  Application::SetInternetReachable(true);
  panel->ContactUs();
  panel->Suggestion();
  panel->RateUs();
  panel->ShareApp();
  // Links are listed in the order of the calls: contact, suggestion, store. ShareApp adds nothing
  // here because its text goes to the share sheet, which receives the same store link.
  EXPECT_EQ(Application::OpenedUrls(),
            (std::vector<std::string>{"mailto:" + support + "?subject=Support&body=App%20version%20-1.0",
                                      "mailto:" + support + "?subject=Suggestion&body=", store}));
  EXPECT_EQ(Settings::Shared().GetInt("RateApp"), 1);
  EXPECT_EQ(ShareSheet::SharedTexts(), std::vector<std::string>{store});

  panel->OpenPolicy();
  EXPECT_TRUE(panel->policy->ActiveSelf());
  panel->OpenCredits();
  Step();
  EXPECT_TRUE(panel->credits->ActiveSelf());
}

// Escaping works on bytes, not characters: the accented letter in the fifth case is two bytes in
// UTF-8 and becomes two escapes, %C3%A9. A space becomes %20 and not a plus sign, and empty text
// stays empty.
TEST(SettingsEscape, LettersDigitsDashAndDotStayEverythingElseIsEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"Support", "Support"},
      {"App version -1.0", "App%20version%20-1.0"},
      {"", ""},
      {"a+b&c=d?", "a%2Bb%26c%3Dd%3F"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"line\nnext", "line%0Anext"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(SettingsScreens::MyEscapeURL(text), escaped) << text;
}

TEST(ResizeBanerPosition, TheElementRisesByTheBannerInLayoutUnits) {
  struct Case {
    float laidOut;
    int screen;
    float banner;
    Vec2 expected;
  };
  // The banner height comes in screen pixels and is scaled to a layout 1920 units high: on a 960
  // pixel screen 75 pixels are 75 * 1920 / 960 = 150 units, and 40 + 150 = 190. An element laid
  // out at 0 stays at 0 even with a banner.
  const Case cases[] = {
      {40, 1920, 150, {0, 190}}, {40, 960, 75, {0, 190}}, {40, 1920, 0, {0, 40}}, {0, 0, 150, {0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(ResizeBaner::Position(c.laidOut, c.screen, c.banner), c.expected) << c.screen;
}

TEST_F(MainPanelsTest, TheTabBarRisesOverAShownBannerAndTheCreditsReadTheirFile) {
  GameObject* bar = Root().Find("TabBar");
  EXPECT_EQ(bar->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, 0}));
  // A banner that comes lifts the bar over it.
  AdManager* ads = AdManager::Instance();
  int loaded = 0;
  // The event is static and the handler refers to a local counter, so the token is kept to remove
  // the handler as soon as the wait is over.
  const EventToken token = AdManager::OnBanner.Add([&] { ++loaded; });
  ads->RequestBanner();
  for (int frame = 0; frame < 60 && loaded == 0; ++frame) Step();
  AdManager::OnBanner.Remove(token);
  ASSERT_EQ(loaded, 1);
  ASSERT_GT(ads->GetBannerHeight(), 0);
  // The screen set in Build is 1920 pixels high, where one pixel is one layout unit, so the height
  // serves unscaled as the expected position.
  EXPECT_EQ(bar->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, ads->GetBannerHeight()}));
  ads->HideBannerAd();
  Step();
  EXPECT_EQ(bar->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, 0})) << "a hidden banner covers nothing";

  // The top title yields no block, and the five that remain are the intro, the heading, the "By"
  // line and one for each list item. Neighbouring lines are joined with a space, backticks are
  // dropped and the dash of an item becomes a bullet.
  const std::vector<CreditsPanel::Block> blocks = CreditsPanel::Parse(
      "# Artwork credits\n\nIntro line one\nand two.\n\n## Pack\nBy `someone`.\n- first\n- second\n");
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_FALSE(blocks[0].heading);
  EXPECT_EQ(blocks[0].text, "Intro line one and two.");
  EXPECT_TRUE(blocks[1].heading);
  EXPECT_EQ(blocks[1].text, "Pack");
  EXPECT_EQ(blocks[2].text, "By someone.");
  EXPECT_EQ(blocks[3].text, "\u2022 first");
}

}  // namespace
