#include "platform/vector/detail/Stroker.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr float PI = 3.14159265358979f;

// Round joins and caps deviate at most this much from the true arc; Clipper is given the same.
double ArcTolerance(double half, float tolerance) { return std::clamp(double(tolerance), half * 1e-3, half * 0.25); }

Vec2 Left(Vec2 d) { return {-d.y, d.x}; }

// Appends one polyline's band: a quad per piece, the outer side of each corner closed by the
// miter tip, a bevel triangle or an arc fan, and the caps. Where the pieces are long enough,
// the two pieces of a corner share the point where their inner sides cross, so nothing is
// covered twice; at a tight corner (short pieces, a turn back) each piece keeps its full
// rectangle, the two overlapping on the inner side, and the outer side is closed around the
// corner point.
class StripBuilder {
 public:
  StripBuilder(const std::vector<Vec2>& points, bool closedLine, const VectorStroke& lineStroke, float halfWidth,
               float arcTolerance, std::vector<Vec2>& outVertices, std::vector<uint32_t>& outIndices)
      : p(points),
        closed(closedLine),
        stroke(lineStroke),
        half(halfWidth),
        n(points.size()),
        pieces(closedLine ? n : n - 1),
        firstCorner(closedLine ? 0 : 1),
        endCorner(closedLine ? n : n - 1),
        // One chord of an arc of radius `half` may span this angle within the tolerance.
        arcStep(2 * std::acos(std::clamp(1 - arcTolerance / halfWidth, -1.0f, 1.0f))),
        tolerance(arcTolerance),
        vertices(outVertices),
        indices(outIndices),
        dir(pieces),
        length(pieces),
        consumed(n, 0.0f),
        startLeft(pieces),
        startRight(pieces),
        endLeft(pieces),
        endRight(pieces) {}

  /// False (appending nothing) only for non-finite points.
  bool Build() {
    if (!MeasurePieces()) return false;
    MeasureCorners();
    const size_t vertexStart = vertices.size(), indexStart = indices.size();
    if (!closed) OpenEnds();
    for (size_t i = firstCorner; i < endCorner; ++i) Corner(i);
    for (size_t i = 0; i < pieces; ++i) {
      Triangle(startLeft[i], startRight[i], endRight[i]);
      Triangle(startLeft[i], endRight[i], endLeft[i]);
    }
    if (!closed && stroke.cap == LineCap::Round) RoundCaps();
    for (size_t i = vertexStart; i < vertices.size(); ++i)
      if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) {
        vertices.resize(vertexStart), indices.resize(indexStart);
        return false;
      }
    return true;
  }

 private:
  // The corner at p[i], between piece `before` and piece `after`.
  struct Turn {
    size_t before, after;
    Vec2 a, b, v;  // the pieces' directions and the corner point
    float cross, cosTurn;
    bool leftInner;  // a left turn: the left side is the inner one
    float inner;     // +1 for a left turn, -1 for a right one
  };

  bool MeasurePieces() {
    for (size_t i = 0; i < pieces; ++i) {
      const Vec2 d = p[(i + 1) % n] - p[i];
      length[i] = glm::length(d);
      if (!(length[i] > 0) || !std::isfinite(length[i])) return false;
      dir[i] = d / length[i];
    }
    return true;
  }

  // How far back along both pieces the inner sides of each corner cross; infinite for a
  // turn back. Corner i sits at p[i]; an open line's ends are no corners.
  void MeasureCorners() {
    for (size_t i = firstCorner; i < endCorner; ++i) {
      const float cosTurn = glm::dot(dir[(i + pieces - 1) % pieces], dir[i]);
      consumed[i] = cosTurn < -0.999f ? INFINITY : half * std::sqrt(std::max(0.0f, (1 - cosTurn) / (1 + cosTurn)));
    }
  }

  // A corner shares its crossing when both its pieces have room for it and for the crossing
  // at their other ends (counted even where that corner ends up not sharing).
  bool Fits(size_t i) const {
    const size_t before = (i + pieces - 1) % pieces, after = i;
    return consumed[i] + consumed[before] <= length[before] && consumed[i] + consumed[(i + 1) % n] <= length[after];
  }

  Turn TurnAt(size_t i) const {
    Turn t;
    t.before = (i + pieces - 1) % pieces, t.after = i;
    t.a = dir[t.before], t.b = dir[t.after], t.v = p[i];
    t.cross = t.a.x * t.b.y - t.a.y * t.b.x, t.cosTurn = glm::dot(t.a, t.b);
    t.leftInner = t.cross > 0;
    t.inner = t.leftInner ? 1.0f : -1.0f;
    return t;
  }

  uint32_t Add(Vec2 v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

  // Triangles from `pivot` to an arc around `centre` that starts at rim vertex `first` and
  // turns by `angle` radians (counter-clockwise when positive) to rim vertex `last`.
  void Fan(uint32_t pivot, Vec2 centre, float angle, uint32_t first, uint32_t last) {
    const int count = arcStep > 0 ? std::clamp(int(std::ceil(std::fabs(angle) / arcStep)), 1, 1024) : 1;
    const Vec2 from = vertices[first] - centre;
    uint32_t previous = first;
    for (int k = 1; k < count; ++k) {
      const float t = angle * float(k) / float(count), c = std::cos(t), s = std::sin(t);
      const uint32_t next = Add(centre + Vec2(from.x * c - from.y * s, from.x * s + from.y * c));
      Triangle(pivot, previous, next);
      previous = next;
    }
    Triangle(pivot, previous, last);
  }

  // Piece i runs from (startLeft, startRight) to (endLeft, endRight), left of its direction;
  // an open line's first and last piece end at the line's ends (past them by a square cap).
  void OpenEnds() {
    const float extend = stroke.cap == LineCap::Square ? half : 0.0f;
    const Vec2 from = p[0] - dir[0] * extend, to = p[n - 1] + dir[pieces - 1] * extend;
    startLeft[0] = Add(from + Left(dir[0]) * half), startRight[0] = Add(from - Left(dir[0]) * half);
    endLeft[pieces - 1] = Add(to + Left(dir[pieces - 1]) * half);
    endRight[pieces - 1] = Add(to - Left(dir[pieces - 1]) * half);
  }

  void Corner(size_t i) {
    const Turn t = TurnAt(i);
    if (consumed[i] <= half * 1e-6f) {  // straight on
      endLeft[t.before] = startLeft[t.after] = Add(t.v + Left(t.a) * half);
      endRight[t.before] = startRight[t.after] = Add(t.v - Left(t.a) * half);
      return;
    }
    OuterSide(i, t, InnerSide(i, t));
  }

  // The inner ends of the two pieces: their shared crossing, or each its own corner with the
  // corner point as the pivot. Returns the vertex the outer side's triangles start from.
  uint32_t InnerSide(size_t i, const Turn& t) {
    if (Fits(i)) {
      const uint32_t crossing = Add(t.v + Left(t.a) * (half * t.inner) - t.a * consumed[i]);
      (t.leftInner ? endLeft[t.before] : endRight[t.before]) = crossing;
      (t.leftInner ? startLeft[t.after] : startRight[t.after]) = crossing;
      return crossing;
    }
    const uint32_t pivot = Add(t.v);
    (t.leftInner ? endLeft[t.before] : endRight[t.before]) = Add(t.v + Left(t.a) * (half * t.inner));
    (t.leftInner ? startLeft[t.after] : startRight[t.after]) = Add(t.v + Left(t.b) * (half * t.inner));
    return pivot;
  }

  // The outer ends of the two pieces and what closes the gap between them: the miter tip,
  // an arc or a bevel.
  void OuterSide(size_t i, const Turn& t, uint32_t pivot) {
    uint32_t& outerEnd = t.leftInner ? endRight[t.before] : endLeft[t.before];
    uint32_t& outerStart = t.leftInner ? startRight[t.after] : startLeft[t.after];
    // Past a miter limit of 64 a spike gains nothing visible (the outline path clamps alike).
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + t.cosTurn) * 0.5f));
    // At a slight turn the miter tip lies within the tolerance of the arc or the bevel, and
    // closes the corner with no triangle of its own (a flattened curve turns so at every point).
    const float tipOut = cosHalf > 0 ? half / cosHalf - (stroke.join == LineJoin::Round ? half : half * cosHalf)
                                     : INFINITY;
    if ((stroke.join == LineJoin::Miter && cosHalf * std::min(stroke.miterLimit, 64.0f) >= 1.0f) ||
        (Fits(i) && tipOut <= tolerance)) {
      // The tip lies on the bisector of the outer normals, half / cos(turn / 2) out; pieces
      // that share their inner crossing share the tip too.
      const uint32_t tip = Add(t.v - glm::normalize(Left(t.a) + Left(t.b)) * (t.inner * half / cosHalf));
      if (Fits(i)) {
        outerEnd = outerStart = tip;
      } else {
        outerEnd = Add(t.v - Left(t.a) * (t.inner * half));
        outerStart = Add(t.v - Left(t.b) * (t.inner * half));
        Triangle(pivot, outerEnd, tip);
        Triangle(pivot, tip, outerStart);
      }
      return;
    }
    outerEnd = Add(t.v - Left(t.a) * (t.inner * half));
    outerStart = Add(t.v - Left(t.b) * (t.inner * half));
    if (stroke.join == LineJoin::Round) {
      // Round the outer side: counter-clockwise after a left turn, clockwise after a right one.
      const float turn = std::fabs(std::atan2(t.cross, t.cosTurn));
      Fan(pivot, t.v, t.leftInner ? turn : -turn, outerEnd, outerStart);
    } else {
      Triangle(pivot, outerEnd, outerStart);  // bevel, or a miter past its limit
    }
  }

  // Half discs turning clockwise: right side, back of the start, left side; and at the end
  // left side, past the end, right side.
  void RoundCaps() {
    Fan(Add(p[0]), p[0], -PI, startRight[0], startLeft[0]);
    Fan(Add(p[n - 1]), p[n - 1], -PI, endLeft[pieces - 1], endRight[pieces - 1]);
  }

  const std::vector<Vec2>& p;
  const bool closed;
  const VectorStroke& stroke;
  const float half;
  const size_t n, pieces, firstCorner, endCorner;
  const float arcStep, tolerance;
  std::vector<Vec2>& vertices;
  std::vector<uint32_t>& indices;
  std::vector<Vec2> dir;
  std::vector<float> length, consumed;
  std::vector<uint32_t> startLeft, startRight, endLeft, endRight;
};

// Builds a stroke's outline with Clipper's polygon offsetting, on an integer grid. Clipper has
// no bevel join (its "square" join cuts farther out) and squares a miter off at the limit
// where SVG bevels it: such strokes are built piecewise, as the union of one butt-ended band
// per piece, a wedge filling each corner's outer side (the miter, or the bevel triangle past
// the limit) and the caps.
class OutlineBuilder {
 public:
  OutlineBuilder(const VectorStroke& lineStroke, double arcTolerance, const std::vector<Polyline>& lines)
      : stroke(lineStroke),
        half(lineStroke.halfThickness),
        scale(GridScale(lines, arcTolerance)),
        piecewise(NeedsPiecewise(lines)) {
    offset.ArcTolerance = arcTolerance * scale;
    // Clipper reads the limit as a multiple of the half width, as SVG reads it of the width
    // over the miter length; past 64 a spike gains nothing visible and only risks overflow.
    offset.MiterLimit = std::clamp(double(stroke.miterLimit), 2.0, 64.0);
  }

  bool Ready() const { return scale > 0 && std::isfinite(scale); }

  /// The outline polygons; empty when no line has length or Clipper fails.
  std::vector<std::vector<Vec2>> Build(const std::vector<Polyline>& lines) {
    bool any = false;
    for (const Polyline& line : lines) any = AddLine(line) || any;
    if (!any) return {};
    ClipperLib::Paths solution;
    if (!Execute(solution)) return {};
    std::vector<std::vector<Vec2>> result;
    result.reserve(solution.size());
    for (const ClipperLib::Path& path : solution) {
      std::vector<Vec2> polygon;
      polygon.reserve(path.size());
      for (const ClipperLib::IntPoint& q : path)
        polygon.emplace_back(static_cast<float>(q.X / scale), static_cast<float>(q.Y / scale));
      result.push_back(std::move(polygon));
    }
    return result;
  }

 private:
  // Fine enough for the tolerance, small enough not to overflow.
  double GridScale(const std::vector<Polyline>& lines, double arcTolerance) const {
    double extent = half;
    for (const Polyline& line : lines)
      for (const Vec2& p : line.points) extent = std::max({extent, double(std::fabs(p.x)), double(std::fabs(p.y))});
    return std::min(16.0 / arcTolerance, 1e15 / (extent + half));
  }

  // Miter length over stroke width is 1 / cos(phi / 2), phi the angle between the normals.
  bool MiterTooLong(Vec2 d1, Vec2 d2) const {
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + glm::dot(d1, d2)) * 0.5f));
    return cosHalf * stroke.miterLimit < 1.0f;
  }

  // A bevel join, or a miter join with a corner past its limit.
  bool NeedsPiecewise(const std::vector<Polyline>& lines) const {
    if (stroke.join == LineJoin::Bevel) return true;
    if (stroke.join != LineJoin::Miter) return false;
    for (const Polyline& line : lines) {
      const std::vector<Vec2>& p = line.points;
      const size_t n = p.size();
      for (size_t i = line.closed ? 0 : 1; i + (line.closed ? 0 : 1) < n; ++i) {
        const Vec2 a = p[(i + n - 1) % n], v = p[i], b = p[(i + 1) % n];
        if (a == v || v == b) continue;
        if (MiterTooLong(glm::normalize(v - a), glm::normalize(b - v))) return true;
      }
    }
    return false;
  }

  ClipperLib::IntPoint ToInt(Vec2 p) const {
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * scale)),
                                static_cast<ClipperLib::cInt>(std::llround(p.y * scale)));
  }

  // The line without points that fall on one grid point; false when nothing is left to stroke.
  bool AddLine(const Polyline& line) {
    ClipperLib::Path path;
    path.reserve(line.points.size());
    std::vector<Vec2> points;
    for (const Vec2& p : line.points) {
      const ClipperLib::IntPoint q = ToInt(p);
      if (path.empty() || !(path.back() == q)) path.push_back(q), points.push_back(p);
    }
    if (line.closed && path.size() > 1 && path.front() == path.back()) path.pop_back(), points.pop_back();
    if (path.size() < 2) return false;  // zero length: nothing to stroke
    if (!piecewise) {
      offset.AddPath(path, Join(), line.closed ? ClipperLib::etClosedLine : OpenEnd());
      return true;
    }
    AddBands(points, line.closed);
    AddWedges(points, line.closed);
    if (!line.closed && stroke.cap == LineCap::Round) {
      offset.AddPath({path.front()}, ClipperLib::jtRound, ClipperLib::etOpenRound);
      offset.AddPath({path.back()}, ClipperLib::jtRound, ClipperLib::etOpenRound);
    }
    return true;
  }

  ClipperLib::JoinType Join() const {
    return stroke.join == LineJoin::Round   ? ClipperLib::jtRound
           : stroke.join == LineJoin::Bevel ? ClipperLib::jtSquare
                                            : ClipperLib::jtMiter;
  }
  ClipperLib::EndType OpenEnd() const {
    return stroke.cap == LineCap::Round    ? ClipperLib::etOpenRound
           : stroke.cap == LineCap::Square ? ClipperLib::etOpenSquare
                                           : ClipperLib::etOpenButt;
  }

  // One butt-ended band per piece; a square cap lengthens the first and the last.
  void AddBands(const std::vector<Vec2>& points, bool closed) {
    const size_t n = points.size();
    const size_t pieces = closed ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
      Vec2 a = points[i], b = points[(i + 1) % n];
      const Vec2 dir = glm::normalize(b - a);
      if (!closed && stroke.cap == LineCap::Square) {
        if (i == 0) a -= dir * float(half);
        if (i + 1 == pieces) b += dir * float(half);
      }
      offset.AddPath({ToInt(a), ToInt(b)}, ClipperLib::jtSquare, ClipperLib::etOpenButt);
    }
  }

  // The outer side of each corner: the miter within its limit, else the bevel triangle.
  void AddWedges(const std::vector<Vec2>& points, bool closed) {
    const size_t n = points.size();
    const size_t firstCorner = closed ? 0 : 1, lastCorner = closed ? n : n - 1;
    for (size_t i = firstCorner; i < lastCorner; ++i) {
      const Vec2 v = points[i], prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
      const Vec2 d1 = glm::normalize(v - prev), d2 = glm::normalize(next - v);
      const Vec2 n1(-d1.y, d1.x), n2(-d2.y, d2.x);
      const float side = d1.x * d2.y - d1.y * d2.x > 0 ? -1.0f : 1.0f;  // the outer side of the turn
      const Vec2 o1 = v + n1 * float(half) * side, o2 = v + n2 * float(half) * side;
      if (stroke.join == LineJoin::Miter && !MiterTooLong(d1, d2) && glm::dot(d1, d2) < 0.9999f) {
        const Vec2 m = glm::normalize(n1 + n2);
        const float cosHalf = std::sqrt(std::max(1e-12f, (1 + glm::dot(d1, d2)) * 0.5f));
        wedges.push_back({ToInt(v), ToInt(o1), ToInt(v + m * (float(half) / cosHalf) * side), ToInt(o2)});
      } else {
        wedges.push_back({ToInt(v), ToInt(o1), ToInt(o2)});
      }
    }
  }

  // The offset, united with the wedges when built piecewise; false (logged) when Clipper fails.
  bool Execute(ClipperLib::Paths& solution) {
    try {
      offset.Execute(solution, half * scale);
      if (!piecewise) return true;
      // The offset's outer rings turn positively and its holes negatively; a wedge must turn
      // positively too, or it would cancel the band it overlaps under the non-zero rule.
      for (ClipperLib::Path& wedge : wedges)
        if (!ClipperLib::Orientation(wedge)) ClipperLib::ReversePath(wedge);
      ClipperLib::Clipper clipper;
      clipper.AddPaths(solution, ClipperLib::ptSubject, true);
      clipper.AddPaths(wedges, ClipperLib::ptSubject, true);
      solution.clear();
      clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      return true;
    } catch (const std::exception& e) {
      Log::Warning(std::string("vector: stroke offset failed: ") + e.what());
      return false;
    }
  }

  const VectorStroke& stroke;
  const double half;
  const double scale;
  const bool piecewise;
  ClipperLib::ClipperOffset offset;
  ClipperLib::Paths wedges;
};

}  // namespace

bool StrokeStrips(const std::vector<Polyline>& lines, const VectorStroke& stroke, float tolerance,
                  std::vector<Vec2>& vertices, std::vector<uint32_t>& indices) {
  const float half = stroke.halfThickness;
  if (!(half > 0) || !std::isfinite(half) || stroke.color.a < 1.0f) return false;
  const size_t vertexStart = vertices.size(), indexStart = indices.size();
  const float arcTolerance = float(ArcTolerance(half, tolerance));
  // Points closer than this are one point (Clipper's integer grid merges them likewise).
  const float merge = arcTolerance / 16;
  std::vector<Vec2> points;
  for (const Polyline& line : lines) {
    points.clear();
    for (const Vec2& q : line.points)
      if (points.empty() || glm::length(q - points.back()) > merge) points.push_back(q);
    if (line.closed && points.size() > 1 && glm::length(points.front() - points.back()) <= merge) points.pop_back();
    if (points.size() < 2) continue;  // zero length: nothing to stroke
    if (!StripBuilder(points, line.closed, stroke, half, arcTolerance, vertices, indices).Build()) {
      vertices.resize(vertexStart), indices.resize(indexStart);
      return false;
    }
  }
  return true;
}

std::vector<std::vector<Vec2>> StrokeOutline(const std::vector<Polyline>& lines, const VectorStroke& stroke,
                                             float tolerance) {
  const double half = stroke.halfThickness;
  if (!(half > 0) || !std::isfinite(half)) return {};
  OutlineBuilder builder(stroke, ArcTolerance(half, tolerance), lines);
  if (!builder.Ready()) return {};
  return builder.Build(lines);
}

}  // namespace platform
