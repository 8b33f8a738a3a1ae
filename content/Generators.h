#pragma once
// Our own artwork generators. Each turns a seed into a flat-colour drawing (plain SVG with
// a "color" group of regions and no line layer: the artwork compiler draws the outlines).
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct GeneratedArtwork {
  std::string id;          ///< file name without extension, e.g. "mandala_03"
  std::string category;    ///< library folder, e.g. "Mandalas"
  std::string svg;         ///< the flat drawing
  double lineWidth = 1.5;  ///< outline width the compiler should draw, view-box units
  /// A special artwork: `svg` is the shaded picture, and the player colours its flat version.
  bool special = false;
};

std::string GenerateMandala(uint64_t seed);
std::string GenerateStainedGlass(uint64_t seed);
std::string GenerateTiling(uint64_t seed);
std::string GenerateLandscape(uint64_t seed);
std::string GeneratePenrose(uint64_t seed);
std::string GenerateEasyMandala(uint64_t seed);
std::string GenerateBouquet(uint64_t seed);
std::string GenerateStarPattern(uint64_t seed);
/// Celtic knotwork panels, rings, hexagons and frames: bands woven over and under in turn.
std::string GenerateCelticKnot(uint64_t seed);
/// Seaside, desert, night skyline, underwater and forest scenes by turns.
std::string GenerateScene(uint64_t seed);

/// Every generated artwork of the library, in a fixed order; deterministic.
std::vector<GeneratedArtwork> GenerateLibrary();

}  // namespace content
