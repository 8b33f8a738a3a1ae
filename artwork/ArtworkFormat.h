#pragma once
// The artwork document conventions the game, the compiler and the checker share.
#include <string_view>

#include "platform/vector/Vector.h"

namespace artwork {

/// The side of the view box every artwork has, view-box units.
inline constexpr float VIEW_BOX_SIZE = 512;
/// The fill of a label marker: a solid shape in this colour places the number of the region
/// before it.
inline constexpr platform::Color MARKER_COLOR{1, 0, 1, 1};
/// An artwork whose id holds this text is special: its first group is a picture shown
/// through the filled regions.
inline constexpr std::string_view SPECIAL_TAG = "_special";
/// Line art is drawn at this fraction of its stroke width.
inline constexpr double LINE_STROKE_FACTOR = 0.8;

/// Positions of the root's groups: [the special picture,] the colour group, the line-art group.
struct GroupOrder {
  int picture = -1;  ///< -1 when there is none
  int colors = 0;
  int lines = 1;
};
/// The group order of a special or a plain artwork.
constexpr GroupOrder GroupsOf(bool special) { return special ? GroupOrder{0, 1, 2} : GroupOrder{}; }
bool IsSpecialId(std::string_view id);

/// The colour comparisons of the game: squared distance of the four components below 1e-10.
bool SameColor(const platform::Color& a, const platform::Color& b);
bool IsMarkerColor(const platform::Color& c);
/// Not black, white, magenta or fully transparent.
bool IsPaletteColor(const platform::Color& c);
/// The colour a region stands for: the solid colour, or the mean of a gradient's stops.
platform::Color RegionColor(const platform::VectorFill& fill);
/// A solid fill in the marker colour.
bool IsLabelMarker(const platform::VectorShape& shape);
/// The first contour has at most one segment (or there is none): drawn, never tappable.
bool IsFlat(const platform::VectorShape& shape);

}  // namespace artwork
