/*
 * Implements the advert formats on top of one shared load routine. A load settles its outcome at
 * once from the configuration but reports it later through Deliver, and the report counts only if
 * its advert still exists and has not been destroyed or loaded again. Showing an advert builds a
 * house view whose buttons call back into the advert, which then raises its events. Views, delayed
 * reports and buttons hold adverts weakly, so the handles given to the game decide how long a
 * banner or interstitial lives.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/services/detail/HouseAdViews.h"
#include "platform/widgets/Display.h"

namespace platform {

namespace {

// The running engine's networks: the local one, and the one that replaces it if any.
struct AdsState {
  // Exists even while another network replaces it, since Shared() and the local formats always use
  // this one.
  LocalAdNetwork local;
  std::shared_ptr<AdNetwork> replaced;
};
AdsState& S() { return EngineState<AdsState>(); }

// Clears the reference at once, so tests of `view` see it as gone straight away and a second call
// does nothing.
void DestroyView(Ref<GameObject>& view) {
  if (GameObject* object = view.Get()) Object::Destroy(object);
  view = nullptr;
}

/// The load state every format shares: one report per load, dropped when the advert
/// was destroyed or loaded again meanwhile.
struct LoadState {
  bool loaded = false;
  bool destroyed = false;
  // Number of the latest load. Two loads in a row get 1 and 2; the report of the first finds 2
  // here and is dropped.
  uint64_t generation = 0;
};

// `state` must be the advert's own `state` member, because the delayed report reads it again
// through the advert.
template <class Ad>
void StartLoad(const std::shared_ptr<Ad>& ad, LoadState& state) {
  LocalAdNetwork& network = LocalAdNetwork::Shared();
  state.loaded = false;
  const uint64_t generation = ++state.generation;
  // Decided now and not at delivery, so a configuration change during the wait affects later loads
  // only, and random draws follow the order of the calls.
  const std::string outcome = network.NextLoadOutcome();
  std::weak_ptr<Ad> weak = ad;
  network.Deliver([weak, generation, outcome] {
    std::shared_ptr<Ad> self = weak.lock();
    if (!self || self->state.destroyed || self->state.generation != generation) return;
    if (!outcome.empty()) {
      self->OnAdFailedToLoad(outcome);
      return;
    }
    // Set before Loaded() raises its event, so a handler can show the advert right away.
    self->state.loaded = true;
    self->Loaded();
  });
}

// A loaded banner appears by itself unless Hide was called; `hidden` is kept apart from the load
// state so that it can be set before the strip exists.
class LocalBanner : public BannerAd, public std::enable_shared_from_this<LocalBanner> {
 public:
  LoadState state;
  float height = 0;
  bool hidden = false;
  Ref<GameObject> view;

  ~LocalBanner() override { DestroyView(view); }
  void LoadAd(const AdRequest&) override {
    if (!state.destroyed) StartLoad(shared_from_this(), state);
  }
  void Loaded() {
    DestroyView(view);
    std::weak_ptr<LocalBanner> weak = shared_from_this();
    // A strong pointer here would let the strip keep its banner alive, and dropping the handle
    // would no longer remove it. The locked pointer holds the banner through all three events,
    // even if a handler drops the last handle.
    GameObject* object = HouseAdViews::Banner(height, LocalAdNetwork::BANNER_SORTING_ORDER, [weak] {
      if (auto self = weak.lock()) {
        self->OnAdOpening();
        self->OnAdLeavingApplication();
        self->OnAdClosed();
      }
    });
    object->SetActive(!hidden);
    // Stored before the event, so a handler that calls Hide or Destroy acts on the new strip.
    view = object;
    OnAdLoaded();
  }
  void Show() override {
    hidden = false;
    if (GameObject* object = view.Get()) object->SetActive(true);
  }
  void Hide() override {
    hidden = true;
    if (GameObject* object = view.Get()) object->SetActive(false);
  }
  // Final: later loads are ignored, and the report of a pending one is dropped.
  void Destroy() override {
    state.destroyed = true;
    state.loaded = false;
    DestroyView(view);
  }
  float GetHeightInPixels() const override { return state.destroyed ? 0 : height; }
  bool IsLoaded() const override { return state.loaded; }
  bool IsShowing() const override { return state.loaded && !hidden && !state.destroyed; }
};

// The view exists only from Show to Close or Destroy. Only Close raises OnAdClosed; Destroy
// removes the card without an event.
class LocalInterstitial : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
 public:
  LoadState state;
  bool shown = false;
  Ref<GameObject> view;

  ~LocalInterstitial() override { DestroyView(view); }
  void LoadAd(const AdRequest&) override {
    if (state.destroyed) return;
    shown = false;
    StartLoad(shared_from_this(), state);
  }
  void Loaded() { OnAdLoaded(); }
  bool IsLoaded() const override { return state.loaded && !shown; }
  void Show() override {
    if (!IsLoaded()) return;
    // Uses up the advert before any handler runs; only another LoadAd makes it showable again.
    shown = true;
    std::weak_ptr<LocalInterstitial> weak = shared_from_this();
    view = HouseAdViews::Interstitial(
        LocalAdNetwork::FULLSCREEN_SORTING_ORDER,
        [weak] {
          if (auto self = weak.lock()) self->Close();
        },
        [weak] {
          if (auto self = weak.lock()) {
            self->OnAdLeavingApplication();
            self->Close();
          }
        });
    OnAdOpening();
  }
  void Close() {
    // Without a view there is nothing to close, so repeated presses raise OnAdClosed only once.
    if (!view) return;
    DestroyView(view);
    OnAdClosed();
  }
  void Destroy() override {
    state.destroyed = true;
    state.loaded = false;
    DestroyView(view);
  }
};

// One instance serves all callers. It has no Destroy, so only a newer load can make a pending
// report void.
class LocalRewardedVideo : public RewardedVideoAd, public std::enable_shared_from_this<LocalRewardedVideo> {
 public:
  LoadState state;
  Ref<GameObject> view;

  ~LocalRewardedVideo() override { DestroyView(view); }
  void LoadAd(const AdRequest&, const std::string&) override {
    if (view) return;  // playing: the next load follows its close
    StartLoad(shared_from_this(), state);
  }
  void Loaded() { OnAdLoaded(); }
  bool IsLoaded() const override { return state.loaded; }
  void Show() override {
    if (!state.loaded || view) return;
    // The load is spent when the video opens, even if the player closes it before the reward.
    state.loaded = false;
    std::weak_ptr<LocalRewardedVideo> weak = shared_from_this();
    const LocalAdConfig& config = LocalAdNetwork::Shared().config;
    // Copied, so the video pays what was configured when it opened.
    const Reward reward = config.reward;
    view = HouseAdViews::Video(
        config.videoSeconds, LocalAdNetwork::FULLSCREEN_SORTING_ORDER,
        [weak, reward] {
          if (auto self = weak.lock()) self->OnAdRewarded(reward);
        },
        [weak] {
          if (auto self = weak.lock()) self->Close();
        });
    OnAdOpening();
    OnAdStarted();
  }
  void Close() {
    if (!view) return;
    DestroyView(view);
    OnAdClosed();
  }
};

}  // namespace

AdNetwork& Ads::Network() {
  AdsState& s = S();
  if (s.replaced) return *s.replaced;
  return s.local;
}

void Ads::SetNetwork(std::shared_ptr<AdNetwork> network) { S().replaced = std::move(network); }

LocalAdNetwork& LocalAdNetwork::Shared() { return S().local; }

void LocalAdNetwork::Initialize(const std::string& id) {
  initialized = true;
  applicationId = id;
}

std::shared_ptr<BannerAd> LocalAdNetwork::CreateBanner(const std::string&, AdSize size, AdPosition) {
  auto banner = std::make_shared<LocalBanner>();
  // The height is fixed when the banner is created. The standard size is 50 pixels on a 960 pixel
  // screen and scales with it: 1920 gives 100.
  banner->height = size == AdSize::FullWidthAdaptive ? AdaptiveBannerHeight(Display::PixelHeight())
                                                     : std::round(50.0f * Display::PixelHeight() / 960.0f);
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_shared<LocalInterstitial>();
}

std::shared_ptr<RewardedVideoAd> LocalAdNetwork::RewardedVideo() {
  if (!rewarded) rewarded = std::make_shared<LocalRewardedVideo>();
  return rewarded;
}

float LocalAdNetwork::AdaptiveBannerHeight(int screenPixelHeight) {
  // A height of 1920 gives 153.6, rounded to 154; 500 gives 40, raised to 50; 2400 gives 192, cut
  // to 180.
  return std::clamp(std::round(0.08f * static_cast<float>(screenPixelHeight)), 50.0f, 180.0f);
}

std::string LocalAdNetwork::NextLoadOutcome() {
  ++loads;
  // Only a changed seed restarts the sequence; setting the same value again does not.
  if (seededWith != config.seed) {
    random.seed(config.seed);
    seededWith = config.seed;
  }
  // Tested before the counter, so failing all loads does not use up `failNextLoads`.
  if (config.failAllLoads) return "Network error";
  if (config.failNextLoads > 0) {
    --config.failNextLoads;
    return "Network error";
  }
  // A full fill rate returns without drawing, so such loads do not advance the random sequence.
  if (config.fillRate >= 1) return {};
  std::uniform_real_distribution<float> draw(0, 1);
  return draw(random) < config.fillRate ? std::string() : std::string("No fill");
}

void LocalAdNetwork::Deliver(std::function<void()> report) {
  if (Engine* engine = Engine::Current()) {
    // A negative latency counts as 0.
    engine->Calls().Schedule(std::max(0.0f, config.latencySeconds), std::move(report), nullptr, 0, true);
    return;
  }
  MainThread::Post(std::move(report));
}

}  // namespace platform
