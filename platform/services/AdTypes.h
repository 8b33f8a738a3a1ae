#pragma once
// The small value types of the advertising interface.
#include <string>
#include <vector>

namespace platform {

/// What an advert is asked for with; an empty request asks for any advert.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
};

/// Banner sizes. The full-width adaptive size spans the screen's width and takes a height
/// that suits the screen (see LocalAdNetwork::AdaptiveBannerHeight).
enum class AdSize { FullWidthAdaptive, Standard };

/// Where a banner sits on the screen.
enum class AdPosition { Bottom, Top };

/// What a rewarded video pays when watched to its end.
struct Reward {
  double amount = 1;
  std::string type;
};

}  // namespace platform
