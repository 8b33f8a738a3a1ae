#pragma once
// Perceived colour differences: CIE L*a*b* of sRGB colours and the CIEDE2000 distance, used to
// keep an artwork's palette colours apart and its line art dark.
#include "platform/vector/Vector.h"

namespace artwork {

/// Palette colours of one artwork are at least this far apart (CIEDE2000).
inline constexpr double MIN_PALETTE_DELTA_E = 10.0;
/// Line art is at most this light (CIE L*, 0 black to 100 white).
inline constexpr double MAX_LINE_LIGHTNESS = 40.0;

struct Lab {
  double l = 0, a = 0, b = 0;
};

/// The sRGB colour (alpha ignored) in CIE L*a*b* under the D65 white point.
Lab ToLab(const platform::Color& c);

/// CIEDE2000 colour difference; about 1 is the smallest difference a viewer notices.
double DeltaE2000(const platform::Color& x, const platform::Color& y);

/// Whether line art in this colour reads as an outline: no lighter than MAX_LINE_LIGHTNESS.
bool IsDarkLine(const platform::Color& c);

}  // namespace artwork
