#pragma once
// How well an artwork's regions and line art cover what the player sees: the canvas that no
// region covers (it can never be coloured), and the region borders that no line art outlines.
#include <polyclipping/clipper.hpp>

#include <vector>

namespace artwork {

/// Outlines cover at least this fraction of the region borders.
inline constexpr double MIN_OUTLINE_COVERAGE = 0.95;
/// Borders this close (view-box units) to line art count as outlined.
inline constexpr double OUTLINE_TOLERANCE = 0.5;

/// The union of the areas (Clipper units), under the non-zero rule.
ClipperLib::Paths UnionOf(const std::vector<const ClipperLib::Paths*>& areas);

/// Square view-box units of the canvas that no region covers and no line art hides, seams
/// thinner than a tenth of a unit aside. A picture whose regions reach all four canvas edges must cover all of it; a
/// figure on blank paper only its gaps: enclosed holes narrower than three units (wider holes,
/// such as the middle of a ring, show the paper on purpose).
double UncoveredCanvas(const ClipperLib::Paths& regionUnion, const ClipperLib::Paths& lineArt);

/// Fraction (0 to 1) of the borders of `regions` (their visible parts; the canvas edge aside)
/// that lie within OUTLINE_TOLERANCE of the union of `lineArt` (under the non-zero rule); 1 when
/// there are no borders. Measured tile by tile on worker threads; a figure below the limit, or
/// near it, is the measure over the whole drawing at once.
double OutlineCoverage(const std::vector<const ClipperLib::Paths*>& regions,
                       const std::vector<const ClipperLib::Paths*>& lineArt);

/// Whether OutlineCoverage reaches MIN_OUTLINE_COVERAGE, the whole drawing measured only when
/// the tiles come near the limit.
bool OutlinesWell(const std::vector<const ClipperLib::Paths*>& regions,
                  const std::vector<const ClipperLib::Paths*>& lineArt);

}  // namespace artwork
