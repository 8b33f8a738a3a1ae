#pragma once
// The built-in advertising network: house adverts drawn with the widget layer.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/services/AdNetwork.h"

namespace platform {

/// How the local network behaves; tests and the command line change it at any time.
struct LocalAdConfig {
  /// Share of loads that get an advert (0..1); the others report "No fill".
  float fillRate = 1;
  /// Unscaled seconds from LoadAd to its report (0: the next frame).
  float latencySeconds = 0.4f;
  /// The next this many loads fail with a network error.
  int failNextLoads = 0;
  /// Every load fails with a network error.
  bool failAllLoads = false;
  /// Unscaled seconds a rewarded video plays before it pays.
  float videoSeconds = 3;
  Reward reward{1, "Hint"};
  /// Seed of the fill decisions, so that runs repeat.
  uint32_t seed = 1;
};

/// Adverts of our own, with no connection to anything outside: a strip at the bottom edge,
/// a full-screen card with a close button, and a countdown card that pays a reward. Every
/// report is delivered on the main thread from the engine's delayed calls (from the queue
/// of MainThread when no engine runs), never inside the call that caused it.
class LocalAdNetwork : public AdNetwork {
 public:
  /// Sorting orders of the advert canvases: above every game canvas.
  static constexpr int BANNER_SORTING_ORDER = 900;
  static constexpr int FULLSCREEN_SORTING_ORDER = 950;

  /// The running engine's instance (what Ads::Network() answers unless replaced).
  static LocalAdNetwork& Shared();

  LocalAdConfig config;

  void Initialize(const std::string& applicationId) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedVideoAd> RewardedVideo() override;

  bool IsInitialized() const { return initialized; }
  const std::string& ApplicationId() const { return applicationId; }
  /// Loads asked for so far, of every format.
  int LoadCount() const { return loads; }

  /// Banner height in pixels for a screen `screenPixelHeight` high: about 8 % of it,
  /// never less than 50 nor more than 180 pixels.
  static float AdaptiveBannerHeight(int screenPixelHeight);

  /// Decides the outcome of one load: empty for an advert, else the failure message.
  std::string NextLoadOutcome();
  /// Runs `report` on the main thread after the configured latency.
  void Deliver(std::function<void()> report);

 private:
  bool initialized = false;
  std::string applicationId;
  int loads = 0;
  std::mt19937 random{1};
  uint32_t seededWith = 1;
  std::shared_ptr<RewardedVideoAd> rewarded;
};

}  // namespace platform
