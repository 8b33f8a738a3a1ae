#pragma once
// The one persistent owner of the banner, the interstitial and the rewarded video.
#include <memory>
#include <string>

#include "core/SingletonPersistent.h"
#include "platform/core/Core.h"
#include "platform/services/Services.h"

using RewardVideoRewarded = platform::Event<>;

/// Made in the first scene and kept across scene loads. Every handle is empty until an
/// InitAds finds the network reachable; every operation then retries the initialisation.
/// With adverts turned off (AdsEnabled() false) nothing is requested or shown.
class AdManager : public SingletonPersistent<AdManager> {
 public:
  AdManager() = default;
  AdManager(const AdManager&) = default;

  /// Setting that turns adverts off when it holds 1.
  static constexpr const char* NO_ADS_SETTING = "NoAds";

  std::shared_ptr<platform::BannerAd> bannerView;
  std::shared_ptr<platform::InterstitialAd> interstitial;
  std::shared_ptr<platform::RewardedVideoAd> rewardBasedVideo;
  /// A rewarded-video request is outstanding.
  bool isRewardeLoading = false;

  /// The player earned a reward (worth one hint to the colouring screen's listener).
  static inline RewardVideoRewarded OnRewardVideoRewarded;
  /// A banner finished loading.
  static inline RewardVideoRewarded OnBanner;

  /// `--no-ads`: turns adverts off for this run.
  static void SetAdsDisabledByFlag(bool disabled);
  /// False when turned off by the flag or by the stored setting NO_ADS_SETTING.
  static bool AdsEnabled();

  void InitAds();
  platform::AdRequest CreateAdRequest() const { return {}; }
  void RequestBanner();
  bool IsBanerLoaded() const { return bannerView != nullptr; }
  /// Pixels; 0 without a banner.
  float GetBannerHeight() const { return bannerView ? bannerView->GetHeightInPixels() : 0.0f; }
  void HideBannerAd();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowInterstitial();
  bool IsRewardedready() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
  void ShowRewardBasedVideo();
  void NewRewardVideo();

  // Advertising network handlers; each writes its log line after its action.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded(const platform::Reward& reward);
  void HandleRewardBasedVideoLeftApplication();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  /// The rewarded video the handlers are attached to, so that they are attached once.
  std::weak_ptr<platform::RewardedVideoAd> attachedVideo;
  static inline bool disabledByFlag = false;
};
