#pragma once
// The advertising interface the game uses: banners, interstitials and rewarded videos.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/AdTypes.h"

namespace platform {

/// A strip at an edge of the screen. Events are raised on the main thread.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  /// Starts loading; loaded or failed-to-load follows later, never during the call.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Shows a loaded banner again after Hide.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the banner for good; no event follows.
  virtual void Destroy() = 0;
  /// Height in screen pixels (its size, whether or not it is shown yet).
  virtual float GetHeightInPixels() const = 0;
  virtual bool IsLoaded() const = 0;
  /// Loaded, not hidden and not destroyed.
  virtual bool IsShowing() const = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;
};

/// A full-screen advert shown once at a pause of the game.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows a loaded advert; does nothing otherwise. An advert is shown at most once.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;
};

/// The network's single rewarded video: load, show, and a reward when watched to its end.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows a loaded video; does nothing otherwise. A load serves one showing.
  virtual void Show() = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdStarted;
  Event<const Reward&> OnAdRewarded;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;
};

/// An advertising network. Handles are shared: the network keeps what it needs of them
/// for pending loads weakly, so dropping a handle ends its adverts quietly.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& applicationId) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  /// The same instance on every call.
  virtual std::shared_ptr<RewardedVideoAd> RewardedVideo() = 0;
};

class Ads {
 public:
  /// The network in use: the one set, else the running engine's LocalAdNetwork (both end
  /// with the engine).
  static AdNetwork& Network();
  /// Replaces the network (nullptr goes back to the local one).
  static void SetNetwork(std::shared_ptr<AdNetwork> network);
};

}  // namespace platform
