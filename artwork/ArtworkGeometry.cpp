/*
 * Turns Bézier contours into integer polygons and answers questions of area, distance and fit
 * about them. Contours are flattened, pulled into the reach square and rounded by ReachPath, which
 * feeds both FillArea and the stroke functions. The resulting rings can be cropped, offset or
 * subtracted from one another, then measured or searched for a free circle. Coordinates passed as
 * doubles are in view-box units and are multiplied by CLIP_SCALE at each entry, while rings stay
 * in Clipper units. The functions keep no state between calls, but a shape with a transform of its
 * own needs BakeTransform before its area is taken.
 */
#include "artwork/ArtworkGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>

#include "artwork/ArtworkFormat.h"
#include "platform/vector/Vector.h"

namespace artwork {
namespace {

// Flattening fine enough for label placement: a tenth of a unit off the curve at most.
const platform::TessellationOptions FLATTEN{platform::TessellationOptions::NO_LIMIT, 0.1f,
                                            platform::TessellationOptions::NO_LIMIT, 0.1f};

// The third coordinate of 1 lets the matrix's translation take effect. The result's third
// coordinate is dropped without a division, so this holds for affine matrices only.
platform::Vec2 Apply(const platform::Mat3& m, platform::Vec2 p) {
  const platform::Vec3 q = m * platform::Vec3(p, 1.0f);
  return {q.x, q.y};
}

struct Point {
  double x, y;
};

// Clamping comes before the scaling, so the rounded values stay within -512000 to 1024000. A point
// that rounds to the one before it is skipped, which keeps zero-length edges out of the path.
void AddClamped(ClipperLib::Path& path, Point p) {
  const ClipperLib::IntPoint q{std::llround(std::clamp(p.x, REACH_MIN, REACH_MAX) * CLIP_SCALE),
                               std::llround(std::clamp(p.y, REACH_MIN, REACH_MAX) * CLIP_SCALE)};
  if (path.empty() || path.back() != q) path.push_back(q);
}

// Adds the points where the segment a→b crosses the reach square's border lines, in order.
void AddCrossings(ClipperLib::Path& path, Point a, Point b) {
  // Each of the four border lines can be crossed at most once by a straight segment, so four slots
  // are enough.
  double ts[4];
  int n = 0;
  for (double edge : {REACH_MIN, REACH_MAX}) {
    // The product is negative only when the ends lie strictly on opposite sides, so the divisor
    // cannot be zero. An end exactly on the line gives no crossing here, as ReachPath adds that
    // end itself.
    if ((a.x - edge) * (b.x - edge) < 0) ts[n++] = (edge - a.x) / (b.x - a.x);
    if ((a.y - edge) * (b.y - edge) < 0) ts[n++] = (edge - a.y) / (b.y - a.y);
  }
  for (int i = 1; i < n; ++i)  // at most four: an insertion sort
    for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  // From (0,0) to (2048,1536), x reaches 1024 at t = 0.5, giving (1024,768), and y reaches it at t
  // = 2/3, giving (1365,1024), clamped to the corner (1024,1024). Clamping the ends alone would
  // draw a diagonal straight to the corner and change what lies inside.
  for (int i = 0; i < n; ++i) AddClamped(path, {a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i]});
}

}  // namespace

ClipperLib::Path ReachPath(const std::vector<platform::Vec2>& points, bool closed) {
  ClipperLib::Path path;
  path.reserve(points.size());
  bool started = false;
  Point first{}, last{};
  for (const platform::Vec2& v : points) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    const Point p{v.x, v.y};
    // The crossings must go in before the end point, or the path would double back on itself. The
    // first usable point has no segment before it and is remembered for the closing one.
    if (started) AddCrossings(path, last, p);
    else first = p, started = true;
    AddClamped(path, p);
    last = p;
  }
  // The closing edge is implicit in the input, so its crossings need a step of their own. It may
  // end on the first point again, and a closed path must not repeat that point. Since neighbours
  // already differ, one removal is enough.
  if (closed && started) AddCrossings(path, last, first);
  if (closed && path.size() > 1 && path.front() == path.back()) path.pop_back();
  return path;
}

bool KeepInReach(platform::VectorShape& shape) {
  auto inside = [](platform::Vec2 p) {
    return p.x >= REACH_MIN && p.x <= REACH_MAX && p.y >= REACH_MIN && p.y <= REACH_MAX;  // false for NaN
  };
  bool changed = false;
  for (platform::BezierContour& contour : shape.contours) {
    // A cubic stays within the hull of its four control points, so testing those covers the whole
    // curve. The test errs towards flattening: a curve that stays inside but has a control point
    // outside is replaced too.
    const bool fits = std::all_of(
        contour.segments.begin(), contour.segments.end(),
        [&](const platform::BezierSegment& s) { return inside(s.p0) && inside(s.p1) && inside(s.p2) && inside(s.p3); });
    if (fits) continue;
    changed = true;
    // A transform can overflow floats: infinities become merely huge, so that flattening
    // stays finite; a NaN (infinity times zero) has no place and is put at the origin.
    auto tame = [](platform::Vec2& p) {
      for (float* v : {&p.x, &p.y}) *v = std::isnan(*v) ? 0.0f : std::clamp(*v, -1e30f, 1e30f);
    };
    for (platform::BezierSegment& s : contour.segments) tame(s.p0), tame(s.p1), tame(s.p2), tame(s.p3);
    const ClipperLib::Path path = ReachPath(platform::FlattenContour(contour, FLATTEN), contour.closed);
    contour.segments.clear();
    // A closed path of four points runs i from 1 to 4, and the last step wraps to point 0 to close
    // the ring. Two points give one segment even when closed, since a second would only retrace
    // it. With fewer than two points the contour stays in the shape without segments, and FillArea
    // and StrokeLines skip it.
    for (size_t i = 1; i < path.size() + (contour.closed && path.size() > 2 ? 1 : 0); ++i) {
      const ClipperLib::IntPoint& a = path[i - 1];
      const ClipperLib::IntPoint& b = path[i % path.size()];
      const platform::Vec2 p0(float(a.X / CLIP_SCALE), float(a.Y / CLIP_SCALE)),
          p3(float(b.X / CLIP_SCALE), float(b.Y / CLIP_SCALE));
      // Control points at one and two thirds of the way make the cubic a straight line run through
      // at even speed.
      contour.segments.push_back({p0, p0 + (p3 - p0) / 3.0f, p0 + (p3 - p0) * (2.0f / 3.0f), p3});
    }
  }
  return changed;
}

std::vector<platform::BezierContour> ContoursOf(const ClipperLib::Paths& rings) {
  std::vector<platform::BezierContour> contours;
  for (const ClipperLib::Path& ring : rings) {
    if (ring.size() < 3) continue;
    platform::BezierContour contour;
    contour.closed = true;
    for (size_t i = 0; i < ring.size(); ++i) {
      const ClipperLib::IntPoint& a = ring[i];
      // The modulo joins the last point to the first, so a ring of n points gives n segments and
      // the closing edge is explicit.
      const ClipperLib::IntPoint& b = ring[(i + 1) % ring.size()];
      const platform::Vec2 p0(float(a.X / CLIP_SCALE), float(a.Y / CLIP_SCALE)),
          p3(float(b.X / CLIP_SCALE), float(b.Y / CLIP_SCALE));
      contour.segments.push_back({p0, p0 + (p3 - p0) / 3.0f, p0 + (p3 - p0) * (2.0f / 3.0f), p3});
    }
    contours.push_back(std::move(contour));
  }
  return contours;
}

void BakeTransform(platform::VectorShape& shape, const platform::Mat3& m) {
  for (auto& contour : shape.contours)
    for (auto& s : contour.segments) s = {Apply(m, s.p0), Apply(m, s.p1), Apply(m, s.p2), Apply(m, s.p3)};
  // One width cannot follow an uneven scale, so it grows by the square root of the determinant's
  // size, the mean scale by area. Scales of 2 and 3 give √6, about 2.45. The absolute value keeps
  // mirrored shapes from yielding a NaN.
  if (shape.pathProps.stroke)
    shape.pathProps.stroke->halfThickness *= std::sqrt(std::abs(m[0][0] * m[1][1] - m[1][0] * m[0][1]));
  if (shape.fill.IsGradient()) {
    // The gradient is held by a shared pointer, so a copy is changed and put in place. Writing
    // through the old pointer would also move the gradient of every other holder.
    auto g = std::make_shared<platform::GradientFill>(*shape.fill.gradient);
    g->transform = m * g->transform;
    shape.fill.gradient = g;
  }
}

ClipperLib::Paths FillArea(const platform::VectorShape& shape, bool* tangled) {
  ClipperLib::Paths rings;
  std::vector<std::vector<platform::Vec2>> flat;
  for (const platform::BezierContour& contour : shape.contours) {
    if (contour.segments.empty()) continue;
    flat.push_back(platform::FlattenContour(contour, FLATTEN));
    // A fill treats each contour as closed, whatever its flag says. The unclamped polyline is kept
    // in `flat` as well, because the crossings are counted on that.
    ClipperLib::Path ring = ReachPath(flat.back(), true);
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  ClipperLib::Paths out;
  // This check stands before the union, so that Clipper never gets a fill with too many crossings.
  // `tangled` is only ever set to true, so the caller must start it at false to tell such a fill
  // from an empty one.
  if (platform::CountCrossings(flat) > platform::MAX_FILL_CROSSINGS) {
    if (tangled) *tangled = true;
    return out;
  }
  if (rings.empty()) return out;
  const auto rule = shape.fill.rule == platform::FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
  ClipperLib::Clipper clipper;
  clipper.AddPaths(rings, ClipperLib::ptSubject, true);
  // The union resolves self-crossings and overlaps between contours under the shape's own rule.
  // Its outer rings and holes have opposite directions, and AreaOf relies on that.
  clipper.Execute(ClipperLib::ctUnion, out, rule, rule);
  return out;
}

std::vector<StrokeLine> StrokeLines(const platform::VectorShape& shape) {
  std::vector<StrokeLine> lines;
  for (const platform::BezierContour& contour : shape.contours) {
    if (contour.segments.empty()) continue;
    StrokeLine line{ReachPath(platform::FlattenContour(contour, FLATTEN), contour.closed), contour.closed};
    if (line.points.size() >= 2) lines.push_back(std::move(line));
  }
  return lines;
}

ClipperLib::Paths StrokeAreaOf(const std::vector<StrokeLine>& lines, double halfWidth) {
  ClipperLib::Paths out;
  if (halfWidth <= 0) return out;
  // The second argument is the arc tolerance in Clipper units: 0.1 × 1000 = 100, so round joins
  // and caps stray from a true arc by about a tenth of a view-box unit, like the flattened curves.
  ClipperLib::ClipperOffset offset(2.0, 0.1 * CLIP_SCALE);
  for (const StrokeLine& line : lines)
    offset.AddPath(line.points, ClipperLib::jtRound, line.closed ? ClipperLib::etClosedLine : ClipperLib::etOpenRound);
  offset.Execute(out, halfWidth * CLIP_SCALE);
  return out;
}

ClipperLib::Paths StrokeArea(const platform::VectorShape& shape, double halfWidth) {
  if (halfWidth <= 0) return {};
  return StrokeAreaOf(StrokeLines(shape), halfWidth);
}

bool LinesFarFrom(const std::vector<StrokeLine>& lines, double x, double y, double distance) {
  const double px = x * CLIP_SCALE, py = y * CLIP_SCALE, d = distance * CLIP_SCALE, d2 = d * d;
  for (const StrokeLine& line : lines) {
    const ClipperLib::Path& p = line.points;
    // A closed line starts at 0 to pair the last point with the first, while an open line starts
    // at 1 and so has no edge between its ends.
    for (size_t i = line.closed ? 0 : 1; i < p.size(); ++i) {
      const ClipperLib::IntPoint& a = p[i == 0 ? p.size() - 1 : i - 1];
      const ClipperLib::IntPoint& b = p[i];
      const double ax = double(a.X), ay = double(a.Y), bx = double(b.X), by = double(b.Y);
      // Edges whose bounding box lies wholly beyond the distance are skipped cheaply, before the
      // exact projection.
      if (std::min(ax, bx) > px + d || std::max(ax, bx) < px - d || std::min(ay, by) > py + d ||
          std::max(ay, by) < py - d)
        continue;
      const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      // `t` is the nearest position along the edge, held between its ends. An edge without length
      // counts as its start point, which avoids dividing by zero.
      const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
      const double ex = ax + t * dx - px, ey = ay + t * dy - py;
      // Squares are compared to save a root. A line at exactly `distance` counts as too near, and
      // a set without lines is far from everything.
      if (ex * ex + ey * ey <= d2) return false;
    }
  }
  return true;
}

ClipperLib::Paths LineArea(const platform::VectorShape& line) {
  ClipperLib::Paths area;
  if (line.fill.kind != platform::FillKind::None) area = FillArea(line);
  if (line.pathProps.stroke) {
    ClipperLib::Paths stroke = StrokeArea(line, line.pathProps.stroke->halfThickness * LINE_STROKE_FACTOR);
    // The rings of fill and stroke are put together without a union and overlap where the stroke
    // runs over the fill. The result therefore suits the non-zero rule; even-odd would cut the
    // overlap out, and AreaOf would count it twice.
    area.insert(area.end(), stroke.begin(), stroke.end());
  }
  return area;
}

double AreaOf(const ClipperLib::Paths& paths) {
  double sum = 0;
  // The signed areas let holes subtract themselves: a 100 × 100 ring with a 20 × 20 hole gives
  // 10000 - 400 = 9600. The sign is dropped only from the total, since taking it off each ring
  // would add the holes.
  for (const auto& p : paths) sum += ClipperLib::Area(p);
  return std::abs(sum) / (CLIP_SCALE * CLIP_SCALE);
}

Box BoundsOf(const ClipperLib::Paths& paths) {
  Box box;
  bool first = true;
  for (const auto& path : paths)
    for (const auto& p : path) {
      // The box starts inverted, so the first point has to replace it; a plain minimum and maximum
      // would pull 0 and -1 into the result.
      if (first) box = {p.X, p.Y, p.X, p.Y}, first = false;
      box.x0 = std::min(box.x0, p.X), box.y0 = std::min(box.y0, p.Y);
      box.x1 = std::max(box.x1, p.X), box.y1 = std::max(box.y1, p.Y);
    }
  return box;
}

namespace {

// One step of Sutherland–Hodgman: the ring cut by the half-plane where `inside` holds; `cut`
// gives the border point of an edge that crosses it.
template <class Inside, class Cut>
ClipperLib::Path CutRing(const ClipperLib::Path& ring, Inside inside, Cut cut) {
  ClipperLib::Path out;
  // An earlier cut may have left nothing, and `back()` needs at least one point.
  if (ring.empty()) return out;
  out.reserve(ring.size() + 4);
  ClipperLib::IntPoint previous = ring.back();
  bool previousIn = inside(previous);
  for (const ClipperLib::IntPoint& p : ring) {
    const bool in = inside(p);
    // The border point goes in before `p`. On the way in it leads the first inner point, and on
    // the way out it follows the last one, so the ring keeps its order and direction.
    if (in != previousIn) out.push_back(cut(previous, p));
    if (in) out.push_back(p);
    previous = p, previousIn = in;
  }
  return out;
}

// Where the edge a→b meets the vertical line x = at (or, swapped, the horizontal y = at).
ClipperLib::IntPoint CrossX(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, ClipperLib::cInt at) {
  // CutRing calls this only for ends on different sides of the line, so the divisor is not zero.
  // For (0,0) to (10,5) at x = 4, t is 0.4 and the result is (4,2).
  const double t = double(at - a.X) / double(b.X - a.X);
  return {at, a.Y + std::llround(t * double(b.Y - a.Y))};
}
ClipperLib::IntPoint CrossY(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, ClipperLib::cInt at) {
  const double t = double(at - a.Y) / double(b.Y - a.Y);
  return {a.X + std::llround(t * double(b.X - a.X)), at};
}

}  // namespace

ClipperLib::Paths CropToBox(const ClipperLib::Paths& rings, const Box& box) {
  ClipperLib::Paths out;
  if (box.Empty()) return out;
  for (const ClipperLib::Path& ring : rings) {
    const Box own = BoundsOf({ring});
    if (own.Empty() || !own.Overlaps(box)) continue;
    // A ring wholly inside is passed on untouched, which saves four passes and any rounding.
    if (own.x0 >= box.x0 && own.x1 <= box.x1 && own.y0 >= box.y0 && own.y1 <= box.y1) {
      out.push_back(ring);
      continue;
    }
    using P = const ClipperLib::IntPoint&;
    // Each cut works on the result of the one before, so after the fourth the ring satisfies all
    // four sides.
    ClipperLib::Path cut = CutRing(
        ring, [&](P p) { return p.X >= box.x0; }, [&](P a, P b) { return CrossX(a, b, box.x0); });
    cut = CutRing(
        cut, [&](P p) { return p.X <= box.x1; }, [&](P a, P b) { return CrossX(a, b, box.x1); });
    cut = CutRing(
        cut, [&](P p) { return p.Y >= box.y0; }, [&](P a, P b) { return CrossY(a, b, box.y0); });
    cut = CutRing(
        cut, [&](P p) { return p.Y <= box.y1; }, [&](P a, P b) { return CrossY(a, b, box.y1); });
    if (cut.size() >= 3) out.push_back(std::move(cut));
  }
  return out;
}

ClipperLib::Paths OffsetArea(const ClipperLib::Paths& area, double delta) {
  ClipperLib::ClipperOffset offset;
  offset.AddPaths(area, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  offset.Execute(out, delta * CLIP_SCALE);
  return out;
}

ClipperLib::Paths ClipOpenLines(const ClipperLib::Paths& lines, const ClipperLib::Paths& area,
                                ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(lines, ClipperLib::ptSubject, false);
  clipper.AddPaths(area, ClipperLib::ptClip, true);
  // Clipper returns open paths only through a PolyTree; executing into plain paths fails when the
  // subject is open. Lines must also be the subject, as it does not accept open paths as clip.
  ClipperLib::PolyTree tree;
  clipper.Execute(type, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  ClipperLib::Paths out;
  ClipperLib::OpenPathsFromPolyTree(tree, out);
  return out;
}

ClipperLib::Paths Subtract(const ClipperLib::Paths& area, const std::vector<const ClipperLib::Paths*>& covers) {
  // Without covers the rings come back as they were given, not merged or cleaned up by Clipper.
  if (covers.empty()) return area;
  ClipperLib::Clipper clipper;
  clipper.AddPaths(area, ClipperLib::ptSubject, true);
  for (const ClipperLib::Paths* cover : covers) clipper.AddPaths(*cover, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

bool Contains(const ClipperLib::Paths& area, double x, double y) {
  bool inside = false;
  const double px = x * CLIP_SCALE, py = y * CLIP_SCALE;
  for (const auto& ring : area) {
    // For an empty ring `size() - 1` wraps round to a huge value, but the loop ends before `j` is
    // used.
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const double xi = double(ring[i].X), yi = double(ring[i].Y), xj = double(ring[j].X), yj = double(ring[j].Y);
      // One end counts as above and the other as not, so a vertex at the point's height is not
      // counted twice, and level edges drop out before the division. For a square from 0 to 10 and
      // the point (5,5), only the edge at x = 10 lies to the right: one toggle, hence inside.
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
  }
  return inside;
}

namespace {

// The winding number of the rings around the point (Clipper units), or nothing when an edge
// passes within `radius` of it.
std::optional<int> WindingIfClear(const ClipperLib::Paths& rings, double px, double py, double radius) {
  int winding = 0;
  const double r2 = radius * radius;
  for (const auto& ring : rings) {
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const double ax = double(ring[j].X), ay = double(ring[j].Y), bx = double(ring[i].X), by = double(ring[i].Y);
      if (std::min(ax, bx) <= px + radius && std::max(ax, bx) >= px - radius && std::min(ay, by) <= py + radius &&
          std::max(ay, by) >= py - radius) {
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = ax + t * dx - px, ey = ay + t * dy - py;
        // An edge at exactly `radius` is still accepted here, whereas LinesFarFrom rejects that
        // case.
        if (ex * ex + ey * ey < r2) return std::nullopt;
      }
      // Crossings of the ray to the right of the point, signed by the edge's direction.
      const double side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
      // In a square (0,0), (10,0), (10,10), (0,10), the point (5,5) gets `side` = 50 from the
      // rising right edge, which adds one. The falling left edge also gives 50, which is not
      // negative, so the winding is 1.
      if (ay <= py && by > py && side > 0) ++winding;
      else if (ay > py && by <= py && side < 0) --winding;
    }
  }
  return winding;
}

}  // namespace

bool CircleClear(const ClipperLib::Paths& area, const std::vector<const ClipperLib::Paths*>& covers, double x, double y,
                 double radius) {
  const double px = x * CLIP_SCALE, py = y * CLIP_SCALE, r = radius * CLIP_SCALE;
  const std::optional<int> inside = WindingIfClear(area, px, py, r);
  // No edge enters the circle, so the winding at the centre holds for the whole circle and one
  // point decides for all of it.
  if (!inside || *inside == 0) return false;
  for (const ClipperLib::Paths* cover : covers) {
    const std::optional<int> covered = WindingIfClear(*cover, px, py, r);
    if (!covered || *covered != 0) return false;
  }
  return true;
}

namespace {

// Signed distance (view-box units) from a point to the rings' edges; positive inside.
double SignedDistance(const ClipperLib::Paths& area, double x, double y) {
  const double px = x * CLIP_SCALE, py = y * CLIP_SCALE;
  double best = std::numeric_limits<double>::max();
  bool inside = false;  // as Contains finds it, in the same walk over the edges
  for (const auto& ring : area) {
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const double ax = double(ring[j].X), ay = double(ring[j].Y), bx = double(ring[i].X), by = double(ring[i].Y);
      if ((by > py) != (ay > py) && px < (ax - bx) * (py - by) / (ay - by) + bx) inside = !inside;
      const double dx = bx - ax, dy = by - ay;
      const double len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = ax + t * dx - px, ey = ay + t * dy - py;
      best = std::min(best, ex * ex + ey * ey);
    }
  }
  const double d = std::sqrt(best) / CLIP_SCALE;
  return inside ? d : -d;
}

struct Cell {
  double x, y, half, distance, potential;
  // The priority queue puts the largest element first, so ordering by potential brings up the most
  // promising cell.
  bool operator<(const Cell& o) const { return potential < o.potential; }
};

}  // namespace

// Square cells over the bounding box, refined best-first by the largest distance a cell could
// still hold (its centre's distance plus its half-diagonal), as in the polylabel algorithm.
Pole PoleOfInaccessibility(const ClipperLib::Paths& area, double precision, double enough) {
  const Box box = BoundsOf(area);
  // Areas without points or without surface leave early with distance 0, so the search below has a
  // real extent to divide.
  if (box.Empty() || AreaOf(area) <= 0) return {};
  const double x0 = box.x0 / CLIP_SCALE, y0 = box.y0 / CLIP_SCALE, x1 = box.x1 / CLIP_SCALE, y1 = box.y1 / CLIP_SCALE;
  const double size = std::min(x1 - x0, y1 - y0);
  auto make = [&](double x, double y, double half) {
    const double d = SignedDistance(area, x, y);
    // The distance to the edges changes by no more than the step taken, and the farthest point of
    // a square cell is half × √2 from its centre, which makes this an upper bound for the cell.
    return Cell{x, y, half, d, d + half * std::sqrt(2.0)};
  };
  // The work is bounded whatever the shape: at most 64 × 64 starting cells (long thin areas
  // start with cells wider than they are), and a budget of edge distance evaluations.
  size_t edges = 1;
  // The count starts at 1 so that the division below is defined. Some 2000 edges allow about
  // 100000 cells, 10000 edges about 20000, and no area gets fewer than 64.
  for (const auto& ring : area) edges += ring.size();
  const int maxCells = static_cast<int>(std::clamp<size_t>(200000000 / edges, 64, 100000));
  std::priority_queue<Cell> queue;
  // A 100 × 10 box gives cells 10 wide, ten in all. A 1536 × 1 box would need 1536 of them, so
  // they widen to 1536 / 64 = 24. The lower limit keeps the step above zero, without which the
  // loops would not advance.
  double half = std::max({size, std::max(x1 - x0, y1 - y0) / 64, 1e-3}) / 2;
  for (double x = x0; x < x1; x += 2 * half)
    for (double y = y0; y < y1; y += 2 * half) queue.push(make(x + half, y + half, half));
  // The centre of the box is tried first, as a good early value lets more cells be discarded. Its
  // half of 0 fits, because it is never split.
  Cell best = make((x0 + x1) / 2, (y0 + y1) / 2, 0);
  int guard = 0;
  while (!queue.empty() && guard++ < maxCells && best.distance < enough) {
    Cell cell = queue.top();
    queue.pop();
    if (cell.distance > best.distance) best = cell;
    // A cell that cannot beat the best by more than `precision` is not split; this is where the
    // promised accuracy comes from, unless the budget runs out first.
    if (cell.potential - best.distance <= precision) continue;
    const double h = cell.half / 2;
    queue.push(make(cell.x - h, cell.y - h, h));
    queue.push(make(cell.x + h, cell.y - h, h));
    queue.push(make(cell.x - h, cell.y + h, h));
    queue.push(make(cell.x + h, cell.y + h, h));
  }
  // In a sliver no tested centre may lie inside, which leaves a negative best distance; it is
  // reported as 0.
  return {best.x, best.y, std::max(0.0, best.distance)};
}

}  // namespace artwork
