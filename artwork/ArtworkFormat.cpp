/*
 * Sorts ids, colours and shapes by the artwork conventions; the colour tests share one tolerance
 * comparison, so no colour is both marker and palette.
 */
#include "artwork/ArtworkFormat.h"

#include <algorithm>

namespace artwork {

using platform::Color;

bool IsSpecialId(std::string_view id) { return id.find(SPECIAL_TAG) != std::string_view::npos; }

bool SameColor(const Color& a, const Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // One 8-bit step in a channel (1/255) squares to about 1.5e-5, so neighbouring 8-bit colours
  // stay distinct.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool IsMarkerColor(const Color& c) { return SameColor(c, MARKER_COLOR); }

bool IsPaletteColor(const Color& c) {
  // Alpha counts too: magenta at half alpha is 0.25 from the marker, hence a palette colour.
  return !SameColor(c, Color::Black()) && !SameColor(c, Color::White()) && !IsMarkerColor(c) &&
         !SameColor(c, Color::Clear());
}

Color RegionColor(const platform::VectorFill& fill) {
  if (!fill.IsGradient()) return fill.color;
  Color sum{0, 0, 0, 0};
  for (const auto& s : fill.gradient->stops)
    sum = {sum.r + s.color.r, sum.g + s.color.g, sum.b + s.color.b, sum.a + s.color.a};
  // Stops weigh equally whatever their offsets; with none, the divisor 1 yields all zeros instead
  // of NaN.
  const float n = static_cast<float>(std::max<size_t>(1, fill.gradient->stops.size()));
  return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

bool IsLabelMarker(const platform::VectorShape& shape) {
  return shape.fill.IsSolid() && IsMarkerColor(shape.fill.color);
}

bool IsFlat(const platform::VectorShape& shape) {
  // The empty test must come first, since contours[0] is read next; later contours are ignored.
  return shape.contours.empty() || shape.contours[0].segments.size() <= 1;
}

}  // namespace artwork
