#pragma once
// Turns a flat-colour drawing into an artwork that follows the game's document conventions:
// a 512 × 512 view box, the colour group then the line-art group (after a special picture
// layer for special artworks), transforms baked into the coordinates, and a magenta label
// marker after each numbered region at the pole of inaccessibility of its visible part.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vector/Vector.h"

namespace artwork {

/// A palette region whose visible part holds no circle of this radius (view-box units) is
/// too small to tap or label: it is given the line colour and fills itself.
inline constexpr double MIN_LABEL_RADIUS = 1.0;
/// Label boxes are squares inside the largest free circle, no larger than this side.
inline constexpr double MAX_LABEL_SIZE = 40;

struct CompileOptions {
  std::string id;  ///< artwork id; must contain "_special" when specialPicture is set
  /// PNG or JPEG bytes of a 512 × 512 picture shown through filled regions; empty for none.
  std::vector<uint8_t> specialPicture;
  /// Width of the outlines drawn from region borders when the drawing has no line layer.
  double lineWidth = 1.5;
  /// Fit the drawing's content (rather than its view box) into the artwork, with a margin.
  bool fitContent = false;
  /// Replace every gradient by the mean of its stops (the flat version of a special artwork).
  bool flattenGradients = false;
  /// Refuse a drawing with more than MAX_PALETTE palette colours; off only for a compile whose
  /// output is rendered as a picture and never played.
  bool limitPalette = true;
  /// Join palette colours closer than the library's least difference; off for a picture that is
  /// only rendered, whose shading would flatten.
  bool mergeColours = true;
  /// Also write previewSvg and finishedSvg; a drawing opened to play needs only the artwork.
  bool looks = true;
};

struct CompileResult {
  std::string svg;  ///< the artwork; empty when refused
  /// The uncoloured look of the artwork: palette regions white, other regions in their own
  /// colour, line art on top; no markers and no special picture.
  std::string previewSvg;  ///< empty without CompileOptions::looks
  /// The finished look: every region in its colour, line art on top, no markers; empty without
  /// CompileOptions::looks.
  std::string finishedSvg;
  std::string error;     ///< why the drawing was refused
  int regions = 0;       ///< region shapes in the colour group
  int labelled = 0;      ///< regions that got a marker
  int lineColoured = 0;  ///< palette regions too small to label, given the line colour
  int paletteSize = 0;
  /// The drawing's own line art outlines its regions and stands alone; otherwise outlines are drawn
  /// from the region borders, with the drawing's own dark lines on top.
  bool ownLineLayer = false;
  bool Ok() const { return error.empty(); }
};

/// Compiles one drawing. Refuses (error set, svg empty) a drawing the SVG parser refuses, one
/// without filled shapes, one with a gradient that has no colour stops to average, a fill that
/// crosses itself too often, and one over the artwork limits (MAX_REGIONS, and MAX_PALETTE
/// unless `limitPalette` is off).
CompileResult CompileArtwork(std::string_view svgText, const CompileOptions& options);
/// The same for a drawing already parsed (its scene as ParseSvg gives it, failed or not).
CompileResult CompileArtwork(const platform::VectorScene& scene, const CompileOptions& options);

}  // namespace artwork
