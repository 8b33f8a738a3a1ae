#pragma once
// Picture-driven subdivision: a finished drawing keeps its own shapes and outlines, and each
// of its large regions is cut into many smaller ones (Voronoi cells, low-poly triangles or
// flowing bands), coloured from lighter and darker shades of the region's own colour.
#include <string>

namespace content {

enum class SubdivisionStyle { Cells, Triangles, Bands };

struct SubdivisionOptions {
  SubdivisionStyle style = SubdivisionStyle::Cells;
  int targetRegions = 700;  ///< about how many regions the result should have
  uint64_t seed = 1;
};

/// The subdivided drawing (plain SVG, 512 view box, one "color" group), or an empty string
/// when the source does not compile.
std::string SubdivideDrawing(const std::string& sourceSvg, const std::string& id, const SubdivisionOptions& options);

}  // namespace content
