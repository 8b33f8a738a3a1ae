// The local advertising network: reports come later on the main thread, fill and failures
// follow the configuration, each format shows and closes as a real one would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/services/Services.h"
#include "platform/widgets/Widgets.h"

namespace {

using namespace platform;

constexpr float FRAME = 1.0f / 30.0f;

class LocalAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { Display::SetOverride(540, 960); }
  void TearDown() override { Display::SetOverride(0, 0); }
  // Advances in whole frames until the time is reached, so it may run slightly over: 0.4 s takes
  // 12 or 13 frames, at most about 0.43 s. Run(FRAME) is exactly one step.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += FRAME) engine.Step(FRAME);
  }
  /// The close button of the advert canvas on screen.
  static Button* CloseButtonOf(const char* canvasName) {
    // Gives null when no root canvas has the name or it lacks the button, which lets a test also
    // check that an advert has left the screen.
    for (Canvas* canvas : Canvas::RootCanvases())
      if (canvas->GetGameObject().Name() == canvasName)
        if (GameObject* close = canvas->GetGameObject().Find("Card/AdClose")) return close->GetComponent<Button>();
    return nullptr;
  }
  Engine engine;
  LocalAdNetwork& network = LocalAdNetwork::Shared();
};

TEST_F(LocalAdNetworkTest, LoadsReportAfterTheLatencyAndNeverInsideTheCall) {
  network.config.latencySeconds = 0.5f;
  auto banner = network.CreateBanner("unit", AdSize::FullWidthAdaptive, AdPosition::Bottom);
  int loaded = 0;
  banner->OnAdLoaded.Add([&] { ++loaded; });
  banner->LoadAd({});
  // Checked before any frame has run: a report made inside LoadAd would already have counted.
  EXPECT_EQ(loaded, 0);
  Run(0.4f);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(banner->IsLoaded());
  // Together with the 0.4 s before, this passes the latency of 0.5 s.
  Run(0.2f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->IsShowing());
  EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), LocalAdNetwork::AdaptiveBannerHeight(960));

  banner->Hide();
  EXPECT_FALSE(banner->IsShowing());
  banner->Show();
  EXPECT_TRUE(banner->IsShowing());
  // A banner destroyed before its load reports never reports.
  auto second = network.CreateBanner("unit", AdSize::FullWidthAdaptive, AdPosition::Bottom);
  int secondReports = 0;
  second->OnAdLoaded.Add([&] { ++secondReports; });
  second->OnAdFailedToLoad.Add([&](const std::string&) { ++secondReports; });
  second->LoadAd({});
  // Both outcomes are counted, so a failure report would be noticed as well as a success. The
  // second that follows is twice the latency, long enough for a load that had not been dropped to
  // report.
  second->Destroy();
  Run(1);
  EXPECT_EQ(secondReports, 0);
  EXPECT_EQ(second->GetHeightInPixels(), 0);
}

TEST_F(LocalAdNetworkTest, AdaptiveBannerHeightFollowsTheScreenWithinLimits) {
  // The first two heights agree with 8% of the screen, rounded: 76.8 gives 77 and 153.6 gives 154.
  // At 300 that would be 24, which is raised to 50, and at 4000 it would be 320, which is cut to
  // 180.
  EXPECT_FLOAT_EQ(LocalAdNetwork::AdaptiveBannerHeight(960), 77);
  EXPECT_FLOAT_EQ(LocalAdNetwork::AdaptiveBannerHeight(1920), 154);
  EXPECT_FLOAT_EQ(LocalAdNetwork::AdaptiveBannerHeight(300), 50);
  EXPECT_FLOAT_EQ(LocalAdNetwork::AdaptiveBannerHeight(4000), 180);
}

TEST_F(LocalAdNetworkTest, FailuresAndFillFollowTheConfiguration) {
  // Without latency a load reports in the next frame, so the loop below needs one frame for each
  // load.
  network.config.latencySeconds = 0;
  struct Case {
    const char* name;
    float fill;
    int failNext;
    bool failAll;
    std::vector<std::string> expected;  // "" = loaded
  };
  // The message tells the causes apart: a fill rate of 0 gives "No fill", forced failures give
  // "Network error". failNextLoads is used up load by load, so 2 spoils the first two loads and
  // lets the third succeed.
  const Case cases[] = {
      {"full fill", 1, 0, false, {"", "", ""}},
      {"two failures then fill", 1, 2, false, {"Network error", "Network error", ""}},
      {"no fill at all", 0, 0, false, {"No fill", "No fill", "No fill"}},
      {"every load fails", 1, 0, true, {"Network error", "Network error", "Network error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.config.fillRate = c.fill;
    network.config.failNextLoads = c.failNext;
    network.config.failAllLoads = c.failAll;
    std::vector<std::string> outcomes;
    auto ad = network.CreateInterstitial("unit");
    ad->OnAdLoaded.Add([&] { outcomes.push_back(""); });
    ad->OnAdFailedToLoad.Add([&](const std::string& m) { outcomes.push_back(m); });
    // Each load must add exactly one outcome, so the length of the expected list also sets how
    // many loads are made.
    for (size_t i = 0; i < c.expected.size(); ++i) {
      ad->LoadAd({});
      Run(FRAME);
    }
    EXPECT_EQ(outcomes, c.expected);
  }
}

TEST_F(LocalAdNetworkTest, InterstitialShowsOnceAndClosesWithItsButton) {
  network.config.latencySeconds = 0;
  auto ad = network.CreateInterstitial("unit");
  std::vector<std::string> events;
  ad->OnAdOpening.Add([&] { events.push_back("opening"); });
  ad->OnAdClosed.Add([&] { events.push_back("closed"); });
  ad->Show();  // not loaded: nothing
  EXPECT_TRUE(events.empty());
  ad->LoadAd({});
  Run(0.1f);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial is shown once";
  // A frame passes before the button is looked up and another after it is pressed, so that the
  // canvas has appeared and gone by the time of each check.
  Run(FRAME);
  Button* close = CloseButtonOf("LocalAdInterstitial");
  ASSERT_NE(close, nullptr);
  close->Press();
  Run(FRAME);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  EXPECT_EQ(CloseButtonOf("LocalAdInterstitial"), nullptr);
}

TEST_F(LocalAdNetworkTest, RewardedVideoPaysAfterItsCountdownAndNotWhenClosedEarly) {
  network.config.latencySeconds = 0;
  // The countdown lasts one second. The first showing is checked at about 0.5 s, before the
  // reward, and again at about 1.2 s, after it.
  network.config.videoSeconds = 1;
  network.config.reward = {10, "Hint"};
  auto video = network.RewardedVideo();
  EXPECT_EQ(video, network.RewardedVideo()) << "one instance";
  std::vector<std::string> events;
  video->OnAdStarted.Add([&] { events.push_back("started"); });
  video->OnAdRewarded.Add(
      [&](const Reward& r) { events.push_back("rewarded " + std::to_string(int(r.amount)) + " " + r.type); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });

  video->LoadAd({}, "unit");
  Run(0.1f);
  video->Show();
  Run(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"started"}));
  Run(0.7f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "rewarded 10 Hint"}));
  CloseButtonOf("LocalAdVideo")->Press();
  // Checked without another frame, so the closing must be reported during the press itself.
  EXPECT_EQ(events.back(), "closed");
  EXPECT_FALSE(video->IsLoaded()) << "a load serves one showing";

  // There is one video instance and its handlers stay registered, so only the record is emptied
  // for the second showing.
  events.clear();
  video->LoadAd({}, "unit");
  Run(0.1f);
  video->Show();
  Run(0.3f);
  CloseButtonOf("LocalAdVideo")->Press();
  // Runs well past the moment when the countdown would have ended, to show that closing at 0.3 s
  // cancels the reward for good instead of delaying it.
  Run(1.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "closed"}));
}

}  // namespace
