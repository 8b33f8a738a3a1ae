#pragma once
// platform/services — outward services of the device: advertising.
//
//   AdRequest, AdSize, AdPosition, Reward   what an advert is asked for and what it pays
//   BannerAd, InterstitialAd, RewardedVideoAd   the three formats, with their events
//   AdNetwork, Ads                           the network behind them; Ads::Network() is the
//                                            one in use (the local network by default)
//   LocalAdNetwork, LocalAdConfig            built-in house adverts with configurable fill,
//                                            latency and failures, reporting on the main thread
//   ShareSheet                               text or one file handed to the device's share sheet (recorded)
#include "platform/services/AdNetwork.h"
#include "platform/services/AdTypes.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/ShareSheet.h"
