// The player data's stored form and start-up reset, and the advertising manager's schedule:
// initialisation only with a network, retries, rewards and the interstitial's replacement.
#include <gtest/gtest.h>

#include <filesystem>

#include "coloring_ui/AdManager.h"
#include "coloring_ui/PlayerData.h"
#include "platform/core/Core.h"
#include "platform/io/Application.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"
#include "platform/services/Services.h"

namespace {

using namespace platform;

constexpr float FRAME = 1.0f / 30.0f;

class StoredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(HF_TEST_BINARY_DIR) / "coloring-ui-stored" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir);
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
  for (const char* bad : {"", "[]", "{\"Hint\":\"three\"}", "{\"Hint\":1e99}", "{\"Hint\":3"})
    EXPECT_FALSE(PlayerData::FromJson(bad)) << bad;
}

TEST_F(StoredTest, LoadingResetsTheCounterAndWritesNothing) {
  struct Case {
    const char* stored;
    int hints;
  };
  for (const Case& c : {Case{nullptr, 3}, Case{R"({"Hint":7,"interstitialAdCounter":5})", 7},
                        Case{"not json", 3}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    Settings& settings = Settings::Shared();
    if (c.stored)
      settings.SetString(PlayerData::SETTING_KEY, c.stored);
    else
      settings.DeleteKey(PlayerData::SETTING_KEY);
    PlayerData::LoadPlayerData();
    EXPECT_EQ(PlayerData::Instance()->Hint, c.hints);
    EXPECT_EQ(PlayerData::Instance()->interstitialAdCounter, 0);
    EXPECT_EQ(settings.HasKey(PlayerData::SETTING_KEY), c.stored != nullptr) << "loading writes nothing";
  }
}

TEST_F(StoredTest, AddHintsAnnouncesThenSaves) {
  PlayerData::LoadPlayerData();
  std::string seenStored = "unset";
  const EventToken token = PlayerData::OnHintValueChanged.Add(
      [&] { seenStored = Settings::Shared().GetString(PlayerData::SETTING_KEY); });
  PlayerData::AddHints(-1);
  PlayerData::OnHintValueChanged.Remove(token);
  EXPECT_EQ(seenStored, "") << "raised before the save";
  EXPECT_EQ(Settings::Shared().GetString(PlayerData::SETTING_KEY), R"({"Hint":2,"interstitialAdCounter":0})");
}

TEST_F(StoredTest, NoNetworkAtStartMeansNoAdvertsUntilALaterCallFindsIt) {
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
  ads->RequestBanner();
  Run(0.5f);
  AdManager::OnBanner.Remove(token);
  EXPECT_EQ(banners, 1);
  EXPECT_GT(ads->GetBannerHeight(), 0);
}

TEST_F(StoredTest, FailedRewardedLoadsAreRetriedAtOnceUntilOneLoads) {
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
  Run(FRAME);
  const int before = LocalAdNetwork::Shared().LoadCount();
  ads->ShowRewardBasedVideo();
  ads->ShowRewardBasedVideo();
  ads->NewRewardVideo();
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
  Run(1.2f);
  ASSERT_TRUE(ads->interstitial->IsLoaded());
  auto shown = ads->interstitial;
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
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ads->isRewardeLoading) << "the next video is requested after a reward";
}

}  // namespace
