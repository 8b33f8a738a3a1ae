#pragma once
// Colours chosen for legibility: the number drawn on a palette disc, the highlight grey.
#include <vector>

#include "platform/core/Color.h"

class ColorContrast {
 public:
  /// Relative luminance of an sRGB colour (alpha ignored), 0 for black to 1 for white.
  static float Luminance(platform::Color c);
  /// Contrast ratio of two colours, 1 to 21, as used for text legibility.
  static float Ratio(platform::Color a, platform::Color b);
  /// Opaque black or white, whichever contrasts more with `background`; at least 4.5:1.
  static platform::Color ReadableOn(platform::Color background);
  /// Largest difference of one channel between two colours, 0 to 1.
  static float ChannelDistance(platform::Color a, platform::Color b);
  /// The tint of regions still to fill in the selected colour: `preferred` unless a palette
  /// colour lies within MIN_HIGHLIGHT_DISTANCE of it, else the grey of the usable range
  /// farthest from every palette colour (or, when greys crowd the palette, a soft tint), so
  /// that a highlighted region never passes for a filled one.
  static platform::Color HighlightFor(const std::vector<platform::Color>& palette, platform::Color preferred);
  /// Greys this close to a palette colour (one channel, 0 to 1) could be taken for it.
  static constexpr float MIN_HIGHLIGHT_DISTANCE = 40.0f / 255.0f;
  /// The usable highlight greys: light enough for dark numbers, dark enough against white.
  static constexpr float HIGHLIGHT_DARKEST = 0.45f, HIGHLIGHT_LIGHTEST = 0.85f;
};
