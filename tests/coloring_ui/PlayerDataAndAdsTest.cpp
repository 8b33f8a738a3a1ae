// The player data's stored form and start-up reset, and the advertising manager's schedule:
// initialisation only with a network, retries, rewards and the interstitial's replacement.
#include <gtest/gtest.h>

#include <filesystem>

#include "coloring_ui/AdManager.h"
#include "coloring_ui/PlayerData.h"
#include "platform/core/Core.h"
#include "platform/io/Application.h"
#include "platform/io/DataFolder.h"
#include "platform/io/MoveAside.h"
#include "platform/io/Settings.h"
#include "platform/services/Services.h"

namespace {

using namespace platform;

constexpr float FRAME = 1.0f / 30.0f;

// Gives each test an empty data folder, new player data, short advert loads and a reachable
// network, since settings, player data and the advert network are shared by the whole process.
class StoredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests do not meet in one folder, and it is emptied
    // first because files from an earlier run would count as stored data.
    dir = std::filesystem::path(HF_TEST_BINARY_DIR) / "coloring-ui-stored" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir);
    // Closing the shared settings after the folder is redirected makes the next Shared() call open
    // them in the new folder.
    Settings::CloseShared();
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    LocalAdNetwork::Shared().config.latencySeconds = 0.2f;
    Application::SetInternetReachable(true);
  }
  void TearDown() override {
    Application::SetInternetReachable(true);
    Settings::CloseShared();
    DataFolder::SetOverride({});
  }
  // Advances in whole frames, so it can run past the requested time by up to a frame. Tests leave
  // a margin around their delays.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += FRAME) engine.Step(FRAME);
  }
  std::filesystem::path dir;
  Engine engine;
};

TEST_F(StoredTest, PlayerDataTextForms) {
  PlayerData fresh;
  EXPECT_EQ(fresh.ToJson(), R"({"Hint":3,"interstitialAdCounter":0})");
  fresh.Hint = 12;
  fresh.interstitialAdCounter = 5;
  EXPECT_EQ(fresh.ToString(), "InterstitialAdCounter: 5  Hint: 12");
  auto back = PlayerData::FromJson(fresh.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Hint, 12);
  // An empty text, an array, a cut-off object and a bare number all give no value at all, not an
  // object with defaults. The caller can then tell unreadable data from odd members.
  for (const char* bad : {"", "[]", "{\"Hint\":3", "7"}) EXPECT_FALSE(PlayerData::FromJson(bad)) << bad;
}

TEST_F(StoredTest, UnusableMembersAreReplacedOrClampedAndSaid) {
  // Too large a number becomes MAX_HINTS, even when it exceeds 64 signed bits, and a negative one
  // becomes 0. Text or null falls back to the default of 3, and the fraction 2.6 rounds to 3.
  const struct {
    const char* stored;
    int hints, counter;
    bool said;
  } cases[] = {
      {R"({"Hint":12,"interstitialAdCounter":4})", 12, 4, false},
      {R"({"Hint":7.0})", 7, 0, true},
      {R"({"Hint":99999999999})", PlayerData::MAX_HINTS, 0, true},
      {R"({"Hint":18446744073709551615})", PlayerData::MAX_HINTS, 0, true},
      {R"({"Hint":1e99})", PlayerData::MAX_HINTS, 0, true},
      {R"({"Hint":-5})", 0, 0, true},
      {R"({"Hint":"three","interstitialAdCounter":-1})", 3, 0, true},
      {R"({"Hint":null,"interstitialAdCounter":2.6})", 3, 3, true},
  };
  for (const auto& c : cases) {
    std::string problem;
    const auto read = PlayerData::FromJson(c.stored, &problem);
    ASSERT_TRUE(read) << c.stored;
    EXPECT_EQ(read->Hint, c.hints) << c.stored;
    EXPECT_EQ(read->interstitialAdCounter, c.counter) << c.stored;
    EXPECT_EQ(!problem.empty(), c.said) << c.stored << ": " << problem;
  }
}

TEST_F(StoredTest, AStoredValueThatCannotBeReadIsKeptBesideIt) {
  // One value cannot be parsed, the other parses but has to be clamped. Both lose something on the
  // next save, so both must be kept.
  for (const char* stored : {"not json", R"({"Hint":-5})"}) {
    Settings::CloseShared();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Settings::Shared().SetString(PlayerData::SETTING_KEY, stored);
    platform::LogCapture log(false);
    // The suffix depends on the current second. It is taken before and after the load, so the copy
    // is found under one of the two names even if the second changes in between.
    const std::string started = std::string(PlayerData::SETTING_KEY) + CorruptSuffix();
    PlayerData::LoadPlayerData();
    std::string copy = std::string(PlayerData::SETTING_KEY) + CorruptSuffix();
    if (!Settings::Shared().HasKey(copy)) copy = started;  // the clock's second turned meanwhile
    EXPECT_EQ(log.Lines().size(), 1u) << stored;
    EXPECT_EQ(Settings::Shared().GetString(copy), stored) << "kept as " << copy;
    // Saving writes the repaired data under the normal key, and this is the moment the original
    // text would be lost without the copy.
    PlayerData::SavePlayerData();
    EXPECT_EQ(Settings::Shared().GetString(copy), stored) << "a save leaves the copy";
  }
}

TEST_F(StoredTest, HintsStayWithinTheirRange) {
  PlayerData::LoadPlayerData();
  PlayerData::AddHints(-10);
  EXPECT_EQ(PlayerData::Instance()->Hint, 0);
  // Two additions of 2,000,000,000 would pass the 32-bit limit of 2,147,483,647. The count has to
  // stop at MAX_HINTS and not wrap to a negative number.
  PlayerData::AddHints(2000000000);
  PlayerData::AddHints(2000000000);
  EXPECT_EQ(PlayerData::Instance()->Hint, PlayerData::MAX_HINTS);
}

TEST_F(StoredTest, LoadingResetsTheCounterAndWritesNothing) {
  struct Case {
    const char* stored;
    int hints;
  };
  // A null pointer stands for a key that does not exist. The second case shows the split: the
  // stored 7 hints survive, while the counter of 5 goes back to 0.
  for (const Case& c : {Case{nullptr, 3}, Case{R"({"Hint":7,"interstitialAdCounter":5})", 7}, Case{"not json", 3}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    Settings& settings = Settings::Shared();
    if (c.stored) settings.SetString(PlayerData::SETTING_KEY, c.stored);
    else settings.DeleteKey(PlayerData::SETTING_KEY);
    PlayerData::LoadPlayerData();
    EXPECT_EQ(PlayerData::Instance()->Hint, c.hints);
    EXPECT_EQ(PlayerData::Instance()->interstitialAdCounter, 0);
    EXPECT_EQ(settings.HasKey(PlayerData::SETTING_KEY), c.stored != nullptr) << "loading writes nothing";
  }
}

TEST_F(StoredTest, AddHintsAnnouncesThenSaves) {
  PlayerData::LoadPlayerData();
  // Starting from "unset" tells a listener that was never called from one that looked and found
  // nothing stored.
  std::string seenStored = "unset";
  const EventToken token = PlayerData::OnHintValueChanged.Add(
      [&] { seenStored = Settings::Shared().GetString(PlayerData::SETTING_KEY); });
  PlayerData::AddHints(-1);
  // The listener refers to a local variable, so it has to be removed before the test returns.
  PlayerData::OnHintValueChanged.Remove(token);
  EXPECT_EQ(seenStored, "") << "raised before the save";
  EXPECT_EQ(Settings::Shared().GetString(PlayerData::SETTING_KEY), R"({"Hint":2,"interstitialAdCounter":0})");
}

TEST_F(StoredTest, NoNetworkAtStartMeansNoAdvertsUntilALaterCallFindsIt) {
  // The network goes off before the manager is asked for, so its first initialisation finds none
  // and creates no adverts.
  Application::SetInternetReachable(false);
  AdManager* ads = AdManager::Instance();
  Run(0.5f);
  EXPECT_EQ(ads->rewardBasedVideo, nullptr);
  EXPECT_EQ(ads->interstitial, nullptr);
  ads->RequestBanner();
  EXPECT_EQ(ads->bannerView, nullptr);
  EXPECT_EQ(ads->GetBannerHeight(), 0);

  Application::SetInternetReachable(true);
  ads->ShowInterstitial();  // retries the initialisation, shows nothing yet
  EXPECT_NE(ads->interstitial, nullptr);
  EXPECT_NE(ads->rewardBasedVideo, nullptr);
  int banners = 0;
  const EventToken token = AdManager::OnBanner.Add([&] { ++banners; });
  // The banner is announced once its load succeeds, so the count is read after half a second, well
  // past the 0.2 s load time.
  ads->RequestBanner();
  Run(0.5f);
  AdManager::OnBanner.Remove(token);
  EXPECT_EQ(banners, 1);
  EXPECT_GT(ads->GetBannerHeight(), 0);
}

TEST_F(StoredTest, FailedRewardedLoadsAreRetriedAtOnceUntilOneLoads) {
  // Three failures are shared out as one and two, so the video's third attempt is the one that
  // loads. With no latency all of this fits into the half second.
  LocalAdNetwork::Shared().config.failNextLoads = 3;
  LocalAdNetwork::Shared().config.latencySeconds = 0;
  LogCapture log(false);
  AdManager* ads = AdManager::Instance();
  Run(0.5f);
  // The interstitial's load takes the first failure, the rewarded video the other two.
  EXPECT_EQ(log.Count("HandleInterstitialFailedToLoad event received with message: Network error"), 1u);
  EXPECT_EQ(log.Count("HandleRewardBasedVideoFailedToLoad event received with message: Network error"), 2u);
  EXPECT_TRUE(ads->IsRewardedready());
  EXPECT_FALSE(ads->isRewardeLoading);
}

TEST_F(StoredTest, DemandForVideosNeverPilesUpRequests) {
  LocalAdNetwork::Shared().config.latencySeconds = 1;
  AdManager* ads = AdManager::Instance();
  // One frame is far shorter than the one-second load, so the requests made at start are still
  // under way when the demands arrive.
  Run(FRAME);
  const int before = LocalAdNetwork::Shared().LoadCount();
  ads->ShowRewardBasedVideo();
  ads->ShowRewardBasedVideo();
  ads->NewRewardVideo();
  // Three demands in a row add one load between them, not three.
  EXPECT_EQ(LocalAdNetwork::Shared().LoadCount(), before + 1);
}

TEST_F(StoredTest, AnInterstitialNotReadyIsReplacedAndOneReadyShowsAndIsRenewedOnClose) {
  LocalAdNetwork::Shared().config.latencySeconds = 1;
  LogCapture log(false);
  AdManager* ads = AdManager::Instance();
  Run(FRAME);
  auto first = ads->interstitial;
  ads->ShowInterstitial();
  EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
  EXPECT_NE(ads->interstitial, first);
  // The replacement needs its full second to load, and 1.2 s leaves a margin.
  Run(1.2f);
  ASSERT_TRUE(ads->interstitial->IsLoaded());
  auto shown = ads->interstitial;
  // Time is stopped beforehand so that the return to a scale of 1 can be credited to the close
  // handler, which is called directly here.
  Time::SetTimeScale(0);
  ads->ShowInterstitial();
  EXPECT_TRUE(log.Contains("HandleInterstitialOpened event received"));
  ads->HandleInterstitialClosed();
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_NE(ads->interstitial, shown) << "single use: a new one is requested";
}

TEST_F(StoredTest, RewardsAreAnnouncedOncePerVideoWhateverTheAmount) {
  LocalAdNetwork::Shared().config.latencySeconds = 0;
  LocalAdNetwork::Shared().config.videoSeconds = 0.3f;
  LocalAdNetwork::Shared().config.reward = {10, "Hint"};
  // Without a network the manager does not initialise itself, so the two InitAds calls below are
  // the ones under test.
  Application::SetInternetReachable(false);
  AdManager* ads = AdManager::Instance();
  Run(FRAME);
  Application::SetInternetReachable(true);
  ads->InitAds();
  ads->InitAds();  // initialised twice: the handlers must still be attached once
  Run(0.2f);
  int rewards = 0;
  const EventToken token = AdManager::OnRewardVideoRewarded.Add([&] { ++rewards; });
  ads->ShowRewardBasedVideo();
  Run(0.6f);
  AdManager::OnRewardVideoRewarded.Remove(token);
  // Handlers attached twice would count 2 here, and a reward counted by its amount would give 10.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ads->isRewardeLoading) << "the next video is requested after a reward";
}

}  // namespace
