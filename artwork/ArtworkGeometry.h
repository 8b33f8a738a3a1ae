#pragma once
// Region geometry for the artwork compiler and checker: shapes as Clipper polygons in
// view-box units × CLIP_SCALE, the visible part of a region, and the pole of inaccessibility.
#include <polyclipping/clipper.hpp>

#include <limits>
#include <vector>

#include "platform/vector/Vector.h"

namespace artwork {

/// Applies `m` to the shape's control points, stroke width and gradient, in place.
void BakeTransform(platform::VectorShape& shape, const platform::Mat3& m);

/// Clipper integer units per view-box unit.
inline constexpr double CLIP_SCALE = 1000.0;
/// Geometry is kept inside this square (view-box units: the 512 view box and one side more
/// around it). Farther points cannot be seen; they are projected onto its border, so that
/// Clipper's integer range holds and no later step's work grows with a drawing's coordinates.
inline constexpr double REACH_MIN = -512.0, REACH_MAX = 1024.0;

/// Flattened contour as a Clipper path inside the reach square: segments are cut where they
/// cross its border and the parts outside projected onto it, which keeps the winding of every
/// point inside. Non-finite points are dropped.
ClipperLib::Path ReachPath(const std::vector<platform::Vec2>& points, bool closed);

/// Replaces each contour of the shape (view-box units) that leaves the reach square by its
/// reach path, as straight segments; contours inside are kept as they are. True when any changed.
bool KeepInReach(platform::VectorShape& shape);

/// Clipper rings (Clipper units) as closed contours of straight segments, view-box units.
std::vector<platform::BezierContour> ContoursOf(const ClipperLib::Paths& rings);

/// The filled area of a shape whose contours are already in view-box coordinates, as
/// non-overlapping rings (outer rings and holes) under the shape's fill rule. A fill whose
/// edges cross more than platform::MAX_FILL_CROSSINGS times gives nothing and sets `tangled`.
ClipperLib::Paths FillArea(const platform::VectorShape& shape, bool* tangled = nullptr);

/// The area covered by the shape's stroke drawn `halfWidth` view-box units to each side.
ClipperLib::Paths StrokeArea(const platform::VectorShape& shape, double halfWidth);

/// A contour of a stroke, flattened into the reach square (Clipper units).
struct StrokeLine {
  ClipperLib::Path points;
  bool closed = false;
};
/// The contours StrokeArea widens; a contour of fewer than two points draws nothing.
std::vector<StrokeLine> StrokeLines(const platform::VectorShape& shape);
/// StrokeArea of the shape whose StrokeLines these are.
ClipperLib::Paths StrokeAreaOf(const std::vector<StrokeLine>& lines, double halfWidth);
/// Whether every point of the lines is farther than `distance` view-box units from (x, y).
bool LinesFarFrom(const std::vector<StrokeLine>& lines, double x, double y, double distance);

/// The area line art covers as the game draws it: its fill, and its stroke at
/// LINE_STROKE_FACTOR of its width.
ClipperLib::Paths LineArea(const platform::VectorShape& line);

/// Area in square view-box units of non-overlapping rings.
double AreaOf(const ClipperLib::Paths& paths);

/// Bounding box of paths (Clipper units); empty paths give an inverted box.
struct Box {
  ClipperLib::cInt x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  bool Empty() const { return x1 < x0; }
};
Box BoundsOf(const ClipperLib::Paths& paths);

/// The part of the rings inside the box, ring by ring: every point inside keeps its winding
/// number, rings wholly outside are dropped. Cuts along the box's border may move by a
/// rounding unit, so callers crop to a box a little larger than the part they look at.
ClipperLib::Paths CropToBox(const ClipperLib::Paths& rings, const Box& box);

/// The area grown by `delta` view-box units (shrunk when negative), corners mitred.
ClipperLib::Paths OffsetArea(const ClipperLib::Paths& area, double delta);

/// Open polylines clipped by `area` (non-zero rule): the parts inside it (intersection) or
/// outside it (difference).
ClipperLib::Paths ClipOpenLines(const ClipperLib::Paths& lines, const ClipperLib::Paths& area,
                                ClipperLib::ClipType type);

/// `area` minus the union of `covers`.
ClipperLib::Paths Subtract(const ClipperLib::Paths& area, const std::vector<const ClipperLib::Paths*>& covers);

/// The point of the area farthest from its edges, and that distance (view-box units),
/// found to within `precision` units. Distance 0 for an empty area. The search stops at the
/// first point found at least `enough` units from the edges, for callers that only ask
/// whether a circle of that radius fits.
struct Pole {
  double x = 0, y = 0, distance = 0;
};
Pole PoleOfInaccessibility(const ClipperLib::Paths& area, double precision = 0.25,
                           double enough = std::numeric_limits<double>::infinity());

/// Whether the point (view-box units) lies inside the rings (even-odd over all rings).
bool Contains(const ClipperLib::Paths& area, double x, double y);

/// Whether the circle of `radius` view-box units around (x, y) lies inside `area` and outside
/// every one of `covers`, all under the non-zero rule: no edge of them comes nearer the centre
/// than the radius, and the centre is inside the area and outside each cover. A quick test
/// that needs no clipping; false does not mean that the circle cannot fit elsewhere.
bool CircleClear(const ClipperLib::Paths& area, const std::vector<const ClipperLib::Paths*>& covers, double x, double y,
                 double radius);

}  // namespace artwork
