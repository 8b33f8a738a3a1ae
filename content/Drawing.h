#pragma once
// A flat-colour drawing under construction: regions in drawing order, each a path with a
// solid or gradient fill, written out as plain SVG for the artwork compiler.
#include <string>
#include <vector>

#include "content/Geometry.h"

namespace content {

/// One colour stop of a gradient fill.
struct Stop {
  double offset;
  std::string color;  ///< "#RRGGBB"
};

class Drawing {
 public:
  /// `viewBoxSize` is the side of the square view box the coordinates are in.
  explicit Drawing(double viewBoxSize = 512) : size(viewBoxSize) {}

  /// Appends a region drawn over everything added before. `d` is SVG path data.
  void AddPath(const std::string& d, const std::string& color, bool evenOdd = false);
  void AddPolygon(const Polygon& polygon, const std::string& color) { AddPath(PathData(polygon), color); }
  /// A region made of several rings (outer rings and holes, nonzero winding as Clipper gives them).
  void AddPolygons(const Polygons& polygons, const std::string& color);
  void AddCircle(Vec center, double radius, const std::string& color);
  /// A region with a radial gradient centred on `center` with `radius` (user space).
  void AddRadialGradientPath(const std::string& d, Vec center, double radius, const std::vector<Stop>& stops);
  /// A region with a linear gradient from `from` to `to` (user space).
  void AddLinearGradientPath(const std::string& d, Vec from, Vec to, const std::vector<Stop>& stops);
  /// Dark line art over the regions (rings as for AddPolygons), in a "lines" group; no region.
  void AddLinePolygons(const Polygons& polygons, const std::string& color);

  size_t RegionCount() const { return regions; }
  /// The SVG document: a view box of the drawing's size, one group "color" of regions and,
  /// when any was added, a group "lines" of line art.
  std::string Svg() const;

  /// `svg` (as Svg() writes it) with every flat fill turned into a light-to-dark radial
  /// gradient of its colour: the painted picture of a special artwork, whose flat version the
  /// player colours over it.
  static std::string Shaded(const std::string& svg);

  static std::string PathData(const Polygon& polygon);
  static std::string PathData(const Polygons& polygons);
  static std::string CirclePath(Vec center, double radius);

 private:
  double size;
  size_t regions = 0;
  std::string defs;
  std::string body;
  std::string lines;
  int gradientCount = 0;
};

/// Formats a coordinate with at most two decimals and no trailing zeros.
std::string Num(double v);

}  // namespace content
