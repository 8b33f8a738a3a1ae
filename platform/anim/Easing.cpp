/*
 * Maps progress through a segment, 0 to 1, to the fraction of the change reached, which
 * AnimationCurve uses to blend two keys. The back and elastic curves leave the 0 to 1 range on the
 * way, so blended values can overshoot their keys.
 */
#include "platform/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
// The customary back overshoot (about 10 % past the end for OutBack).
constexpr float BACK = 1.70158f;
// InOutBack halves each of its two parts, so it needs the larger factor to overshoot by about 10 %
// as well.
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Two mirrored halves that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
      return std::sin(t * PI / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * PI)) / 2;
    case Ease::InBack:
      // Dips below 0 first: 0.5 gives about -0.088.
      return t * t * ((BACK + 1) * t - BACK);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((BACK + 1) * u + BACK);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2) / 2;
    }
    case Ease::OutElastic:
      // The formula gives about 1.0005 at 1, so the ends are returned exactly.
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
    case Ease::Step:
      return t < 1 ? 0.0f : 1.0f;
  }
  return t;
}

}  // namespace platform
