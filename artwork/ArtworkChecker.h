#pragma once
// Validates an artwork against the document conventions the game relies on.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vector/Vector.h"

namespace artwork {

/// Upper bounds the library holds to: a palette bar of at most this many colours, at most
/// this many regions.
inline constexpr int MAX_PALETTE = 60;
inline constexpr int MAX_REGIONS = 5000;

/// The fewest palette regions and colours an artwork of the library has.
inline constexpr int MIN_LIBRARY_REGIONS = 12;
inline constexpr int MIN_LIBRARY_COLOURS = 3;
/// Canvas that no region covers, as a fraction of the canvas, beyond which a library artwork
/// is faulty (rounding of shared edges leaves a trace).
inline constexpr double MAX_UNCOVERED_CANVAS = 0.0002;

/// What the checker holds an artwork to: the document conventions the game needs to open it,
/// or those and the quality rules of the built-in library (the canvas covered by regions,
/// region borders outlined, line art dark, palette colours clearly apart, enough regions and
/// colours).
enum class CheckRules { Conventions, Library };

/// What the library rules measure.
struct ArtworkStats {
  int regions = 0;              ///< palette regions: those the player colours
  int colours = 0;              ///< palette size
  double smallestRadius = 0;    ///< the largest circle inside the smallest palette region, view-box units
  double uncovered = 0;         ///< fraction of the canvas no region covers
  double outlineCoverage = 1;   ///< fraction of region borders along line art
  int lightLines = 0;           ///< line shapes lighter than MAX_LINE_LIGHTNESS
  double closestColours = 1e9;  ///< smallest CIEDE2000 difference between two palette colours
};

/// One line per problem, empty for a sound artwork. `id` is the artwork's id (its file name
/// without extension): an id containing "_special" must carry the picture line. `stats`, when
/// given, receives the measures (those of the library rules only under CheckRules::Library).
std::vector<std::string> CheckArtwork(std::string_view svgText, const std::string& id,
                                      CheckRules rules = CheckRules::Conventions, ArtworkStats* stats = nullptr);

/// Whether CheckArtwork under the document conventions finds no problem; it stops at the first
/// one, and looks for the cheap ones first.
bool FollowsConventions(std::string_view svgText, const std::string& id);
/// The same for a drawing already parsed: `scene` is ParseSvg of `svgText`.
bool FollowsConventions(std::string_view svgText, const platform::VectorScene& scene, const std::string& id);

}  // namespace artwork
