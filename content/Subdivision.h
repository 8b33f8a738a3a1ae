#pragma once
// Picture-driven subdivision: a finished drawing keeps its own shapes and outlines, and each
// of its large regions is cut into many smaller ones (Voronoi cells, low-poly triangles or
// flowing bands), coloured from lighter and darker shades of the region's own colour. The
// drawing's own outlines become a line layer drawn heavier than the outlines of the pieces,
// so the picture still reads as the drawing.
#include <cstdint>
#include <string>

namespace content {

enum class SubdivisionStyle { Cells, Triangles, Bands };

struct SubdivisionOptions {
  SubdivisionStyle style = SubdivisionStyle::Cells;
  int targetRegions = 700;  ///< about how many regions the result should have
  uint64_t seed = 1;
  /// Width of the drawing's own outlines (drawn from its region borders when it has no line
  /// layer), view-box units; the pieces get the thinner outlines the compiler draws.
  double mainLineWidth = 2.6;
};

/// The subdivided drawing (plain SVG, 512 view box, a "color" group of separate pieces that
/// tile each region without overlapping, and a "lines" group of the drawing's dark line art in
/// small squares), or an empty string when the source does not compile.
std::string SubdivideDrawing(const std::string& sourceSvg, const std::string& id, const SubdivisionOptions& options);

}  // namespace content
