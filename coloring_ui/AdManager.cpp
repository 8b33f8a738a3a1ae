/*
 * Runs the life of the three adverts: each is obtained from the network, wired to handlers,
 * loaded, and shown once ready. InitAds is the gate: it sets up the rewarded video and the
 * interstitial together, and a banner is made only when both exist. Closing either of those two,
 * or earning a reward, requests the next load. Every callback tests its Ref to the manager before
 * calling into it. Screens hear of results through the static events OnBanner and
 * OnRewardVideoRewarded.
 */
#include "coloring_ui/AdManager.h"

#include <sstream>

#include "coloring_ui/AdIdentifiers.h"
#include "platform/io/IO.h"

using namespace platform;

namespace {
// A string_view does not convert to std::string implicitly, so the copy is spelled out here.
std::string Text(std::string_view view) { return std::string(view); }

std::string FormatAmount(double amount) {
  // A stream drops trailing zeros: 1.0 is logged as "1", where std::to_string would give
  // "1.000000".
  std::ostringstream out;
  out << amount;
  return out.str();
}
}  // namespace

void AdManager::SetAdsDisabledByFlag(bool disabled) { disabledByFlag = disabled; }

// A setting that was never stored reads as 0 and leaves adverts on; no value but 1 turns them off.
bool AdManager::AdsEnabled() { return !disabledByFlag && Settings::Shared().GetInt(NO_ADS_SETTING, 0) != 1; }

void AdManager::Start() { InitAds(); }

// The rewarded video is not destroyed here and may still raise events, which is why its callbacks
// check their Ref first.
void AdManager::OnDestroy() {
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
}

// With adverts off or no connection this returns early and leaves the handles as they were;
// RequestBanner and the Show methods call it again while a handle is empty.
void AdManager::InitAds() {
  if (!AdsEnabled()) return;
  if (!Application::InternetReachable()) return;
  AdNetwork& network = Ads::Network();
  network.Initialize(Text(AdIdentifiers::ApplicationId()));
  rewardBasedVideo = network.RewardedVideo();
  // Handlers attached twice would pay every reward twice; attach them to each instance once.
  if (rewardBasedVideo && attachedVideo.lock() != rewardBasedVideo) {
    // The reference is weak, so it does not keep an old video alive. Once that video is gone,
    // lock() gives null and a new instance gets its own handlers.
    attachedVideo = rewardBasedVideo;
    Ref<AdManager> self(this);
    RewardedVideoAd& video = *rewardBasedVideo;
    video.OnAdLoaded.Add([self] {
      if (self) self->HandleRewardBasedVideoLoaded();
    });
    video.OnAdFailedToLoad.Add([self](const std::string& m) {
      if (self) self->HandleRewardBasedVideoFailedToLoad(m);
    });
    video.OnAdOpening.Add([self] {
      if (self) self->HandleRewardBasedVideoOpened();
    });
    video.OnAdStarted.Add([self] {
      if (self) self->HandleRewardBasedVideoStarted();
    });
    video.OnAdRewarded.Add([self](const Reward& r) {
      if (self) self->HandleRewardBasedVideoRewarded(r);
    });
    video.OnAdClosed.Add([self] {
      if (self) self->HandleRewardBasedVideoClosed();
    });
    video.OnAdLeavingApplication.Add([self] {
      if (self) self->HandleRewardBasedVideoLeftApplication();
    });
  }
  RequestInterstitial();
  RequestRewardBasedVideo();
}

void AdManager::RequestBanner() {
  if (!AdsEnabled()) return;
  if (!rewardBasedVideo || !interstitial) InitAds();
  // Still unreachable: no advert object is made.
  if (!rewardBasedVideo || !interstitial) return;
  // The old banner must go before its handle is overwritten, as nothing here could reach it
  // afterwards.
  if (bannerView) bannerView->Destroy();
  bannerView = Ads::Network().CreateBanner(Text(AdIdentifiers::BannerUnitId()), AdSize::FullWidthAdaptive,
                                           AdPosition::Bottom);
  Ref<AdManager> self(this);
  bannerView->OnAdLoaded.Add([self] {
    if (self) self->HandleAdLoaded();
  });
  bannerView->OnAdFailedToLoad.Add([self](const std::string& m) {
    if (self) self->HandleAdFailedToLoad(m);
  });
  bannerView->OnAdOpening.Add([self] {
    if (self) self->HandleAdOpened();
  });
  bannerView->OnAdClosed.Add([self] {
    if (self) self->HandleAdClosed();
  });
  bannerView->OnAdLeavingApplication.Add([self] {
    if (self) self->HandleAdLeftApplication();
  });
  // Loading comes after the handlers are attached, so even a result reported during the call is
  // heard.
  bannerView->LoadAd(CreateAdRequest());
}

// The handle is kept, so IsBanerLoaded() stays true for a hidden banner.
void AdManager::HideBannerAd() {
  if (bannerView) bannerView->Hide();
}

// Each request makes a new object, so handlers can be attached without the guard the rewarded
// video needs. This only overwrites the handle: ShowInterstitial and HandleInterstitialClosed
// destroy the old advert first.
void AdManager::RequestInterstitial() {
  interstitial = Ads::Network().CreateInterstitial(Text(AdIdentifiers::InterstitialUnitId()));
  Ref<AdManager> self(this);
  interstitial->OnAdLoaded.Add([self] {
    if (self) self->HandleInterstitialLoaded();
  });
  interstitial->OnAdFailedToLoad.Add([self](const std::string& m) {
    if (self) self->HandleInterstitialFailedToLoad(m);
  });
  interstitial->OnAdOpening.Add([self] {
    if (self) self->HandleInterstitialOpened();
  });
  interstitial->OnAdClosed.Add([self] {
    if (self) self->HandleInterstitialClosed();
  });
  interstitial->OnAdLeavingApplication.Add([self] {
    if (self) self->HandleInterstitialLeftApplication();
  });
  interstitial->LoadAd(CreateAdRequest());
}

void AdManager::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), Text(AdIdentifiers::RewardedUnitId()));
}

// Shows an advert only if one is ready at this moment. Otherwise the call just starts a load, and
// nothing appears later on its own; the caller has to ask again.
void AdManager::ShowInterstitial() {
  if (!AdsEnabled()) return;
  if (!interstitial) {
    InitAds();
    return;
  }
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  interstitial->Destroy();
  RequestInterstitial();
  Log::Info("Interstitial is not ready yet");
}

void AdManager::ShowRewardBasedVideo() {
  if (!AdsEnabled()) return;
  if (!rewardBasedVideo) {
    InitAds();
    return;
  }
  if (rewardBasedVideo->IsLoaded()) {
    isRewardeLoading = false;
    rewardBasedVideo->Show();
    return;
  }
  NewRewardVideo();
}

// The flag lets repeated presses during a pending load start a single request.
void AdManager::NewRewardVideo() {
  if (isRewardeLoading) return;
  isRewardeLoading = true;
  RequestRewardBasedVideo();
}

void AdManager::HandleAdLoaded() {
  OnBanner();
  Log::Info("HandleAdLoaded event received");
}
void AdManager::HandleAdFailedToLoad(const std::string& message) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdManager::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }
void AdManager::HandleAdClosed() { Log::Info("HandleAdClosed event received"); }
void AdManager::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }

void AdManager::HandleInterstitialLoaded() { Log::Info("HandleInterstitialLoaded event received"); }
void AdManager::HandleInterstitialFailedToLoad(const std::string& message) {
  if (interstitial) interstitial->Destroy();
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdManager::HandleInterstitialOpened() { Log::Info("HandleInterstitialOpened event received"); }
void AdManager::HandleInterstitialClosed() {
  // Normal speed is set whatever the scale was before, so a game paused for the advert runs again.
  Time::SetTimeScale(1);
  if (interstitial) interstitial->Destroy();
  RequestInterstitial();
  Log::Info("HandleInterstitialClosed event received");
}
void AdManager::HandleInterstitialLeftApplication() { Log::Info("HandleInterstitialLeftApplication event received"); }

void AdManager::HandleRewardBasedVideoLoaded() {
  isRewardeLoading = false;
  Log::Info("HandleRewardBasedVideoLoaded event received");
}
void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  // The flag goes up before the request: if the load were reported during the call, setting it
  // afterwards would undo the clearing and block NewRewardVideo.
  isRewardeLoading = true;
  RequestRewardBasedVideo();
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdManager::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }
void AdManager::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }
void AdManager::HandleRewardBasedVideoClosed() {
  isRewardeLoading = true;
  RequestRewardBasedVideo();
  Log::Info("HandleRewardBasedVideoClosed event received");
}
// Listeners are told once per reward event. The amount and type go to the log only, so an amount
// of 5 still raises the event once.
void AdManager::HandleRewardBasedVideoRewarded(const Reward& reward) {
  isRewardeLoading = true;
  RequestRewardBasedVideo();
  OnRewardVideoRewarded();
  Log::Info("HandleRewardBasedVideoRewarded event received for " + FormatAmount(reward.amount) + " " + reward.type);
}
void AdManager::HandleRewardBasedVideoLeftApplication() {
  Log::Info("HandleRewardBasedVideoLeftApplication event received");
}
