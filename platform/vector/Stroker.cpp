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
// corner point. Returns false (appending nothing) only for non-finite points.
bool StripPolyline(const std::vector<Vec2>& p, bool closed, const VectorStroke& stroke, float half,
                   float arcTolerance, std::vector<Vec2>& vertices, std::vector<uint32_t>& indices) {
  const size_t n = p.size();
  const size_t pieces = closed ? n : n - 1;
  std::vector<Vec2> dir(pieces);
  std::vector<float> length(pieces);
  for (size_t i = 0; i < pieces; ++i) {
    const Vec2 d = p[(i + 1) % n] - p[i];
    length[i] = glm::length(d);
    if (!(length[i] > 0) || !std::isfinite(length[i])) return false;
    dir[i] = d / length[i];
  }
  // Corner i sits at p[i], between piece i - 1 and piece i; an open line's ends are no corners.
  const size_t firstCorner = closed ? 0 : 1, endCorner = closed ? n : n - 1;
  // How far back along both pieces the inner sides cross; infinite for a turn back.
  std::vector<float> consumed(n, 0.0f);
  for (size_t i = firstCorner; i < endCorner; ++i) {
    const float cosTurn = glm::dot(dir[(i + pieces - 1) % pieces], dir[i]);
    consumed[i] = cosTurn < -0.999f ? INFINITY : half * std::sqrt(std::max(0.0f, (1 - cosTurn) / (1 + cosTurn)));
  }
  // A corner shares its crossing when both its pieces have room for it and for the crossing
  // at their other ends (counted even where that corner ends up not sharing).
  auto fits = [&](size_t i) {
    const size_t before = (i + pieces - 1) % pieces, after = i;
    return consumed[i] + consumed[before] <= length[before] && consumed[i] + consumed[(i + 1) % n] <= length[after];
  };

  const size_t vertexStart = vertices.size(), indexStart = indices.size();
  auto add = [&](Vec2 v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  };
  auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); };
  // One chord of an arc of radius `half` may span this angle within the tolerance.
  const float arcStep = 2 * std::acos(std::clamp(1 - arcTolerance / half, -1.0f, 1.0f));
  // Triangles from `pivot` to an arc around `centre` that starts at rim vertex `first` and
  // turns by `angle` radians (counter-clockwise when positive) to rim vertex `last`.
  auto fan = [&](uint32_t pivot, Vec2 centre, float angle, uint32_t first, uint32_t last) {
    const int count = arcStep > 0 ? std::clamp(int(std::ceil(std::fabs(angle) / arcStep)), 1, 1024) : 1;
    const Vec2 from = vertices[first] - centre;
    uint32_t previous = first;
    for (int k = 1; k < count; ++k) {
      const float t = angle * float(k) / float(count), c = std::cos(t), s = std::sin(t);
      const uint32_t next = add(centre + Vec2(from.x * c - from.y * s, from.x * s + from.y * c));
      triangle(pivot, previous, next);
      previous = next;
    }
    triangle(pivot, previous, last);
  };

  // Piece i runs from (startLeft, startRight) to (endLeft, endRight), left of its direction.
  std::vector<uint32_t> startLeft(pieces), startRight(pieces), endLeft(pieces), endRight(pieces);
  if (!closed) {
    const float extend = stroke.cap == LineCap::Square ? half : 0.0f;
    const Vec2 from = p[0] - dir[0] * extend, to = p[n - 1] + dir[pieces - 1] * extend;
    startLeft[0] = add(from + Left(dir[0]) * half), startRight[0] = add(from - Left(dir[0]) * half);
    endLeft[pieces - 1] = add(to + Left(dir[pieces - 1]) * half);
    endRight[pieces - 1] = add(to - Left(dir[pieces - 1]) * half);
  }
  for (size_t i = firstCorner; i < endCorner; ++i) {
    const size_t before = (i + pieces - 1) % pieces, after = i;
    const Vec2 a = dir[before], b = dir[after], v = p[i];
    const float cross = a.x * b.y - a.y * b.x, cosTurn = glm::dot(a, b);
    if (consumed[i] <= half * 1e-6f) {  // straight on
      endLeft[before] = startLeft[after] = add(v + Left(a) * half);
      endRight[before] = startRight[after] = add(v - Left(a) * half);
      continue;
    }
    const bool leftInner = cross > 0;  // a left turn: the left side is the inner one
    const float inner = leftInner ? 1.0f : -1.0f;
    uint32_t pivot;  // the vertex the outer side's triangles start from
    if (fits(i)) {
      pivot = add(v + Left(a) * (half * inner) - a * consumed[i]);
      (leftInner ? endLeft[before] : endRight[before]) = pivot;
      (leftInner ? startLeft[after] : startRight[after]) = pivot;
    } else {
      pivot = add(v);
      (leftInner ? endLeft[before] : endRight[before]) = add(v + Left(a) * (half * inner));
      (leftInner ? startLeft[after] : startRight[after]) = add(v + Left(b) * (half * inner));
    }
    uint32_t& outerEnd = leftInner ? endRight[before] : endLeft[before];
    uint32_t& outerStart = leftInner ? startRight[after] : startLeft[after];
    // Past a miter limit of 64 a spike gains nothing visible (the outline path clamps alike).
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + cosTurn) * 0.5f));
    if (stroke.join == LineJoin::Miter && cosHalf * std::min(stroke.miterLimit, 64.0f) >= 1.0f) {
      // The tip lies on the bisector of the outer normals, half / cos(turn / 2) out; pieces
      // that share their inner crossing share the tip too.
      const uint32_t tip = add(v - glm::normalize(Left(a) + Left(b)) * (inner * half / cosHalf));
      if (fits(i)) {
        outerEnd = outerStart = tip;
      } else {
        outerEnd = add(v - Left(a) * (inner * half));
        outerStart = add(v - Left(b) * (inner * half));
        triangle(pivot, outerEnd, tip);
        triangle(pivot, tip, outerStart);
      }
      continue;
    }
    outerEnd = add(v - Left(a) * (inner * half));
    outerStart = add(v - Left(b) * (inner * half));
    if (stroke.join == LineJoin::Round) {
      // Round the outer side: counter-clockwise after a left turn, clockwise after a right one.
      const float turn = std::fabs(std::atan2(cross, cosTurn));
      fan(pivot, v, leftInner ? turn : -turn, outerEnd, outerStart);
    } else {
      triangle(pivot, outerEnd, outerStart);  // bevel, or a miter past its limit
    }
  }
  for (size_t i = 0; i < pieces; ++i) {
    triangle(startLeft[i], startRight[i], endRight[i]);
    triangle(startLeft[i], endRight[i], endLeft[i]);
  }
  if (!closed && stroke.cap == LineCap::Round) {
    // Half discs turning clockwise: right side, back of the start, left side; and at the end
    // left side, past the end, right side.
    fan(add(p[0]), p[0], -PI, startRight[0], startLeft[0]);
    fan(add(p[n - 1]), p[n - 1], -PI, endLeft[pieces - 1], endRight[pieces - 1]);
  }
  for (size_t i = vertexStart; i < vertices.size(); ++i)
    if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) {
      vertices.resize(vertexStart), indices.resize(indexStart);
      return false;
    }
  return true;
}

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
    if (!StripPolyline(points, line.closed, stroke, half, arcTolerance, vertices, indices)) {
      vertices.resize(vertexStart), indices.resize(indexStart);
      return false;
    }
  }
  return true;
}

std::vector<std::vector<Vec2>> StrokeOutline(const std::vector<Polyline>& lines, const VectorStroke& stroke,
                                             float tolerance) {
  std::vector<std::vector<Vec2>> result;
  const double half = stroke.halfThickness;
  if (!(half > 0) || !std::isfinite(half)) return result;
  double extent = half;
  for (const Polyline& line : lines)
    for (const Vec2& p : line.points) extent = std::max({extent, double(std::fabs(p.x)), double(std::fabs(p.y))});
  const double arcTolerance = ArcTolerance(half, tolerance);
  // Clipper works on integers: fine enough for the tolerance, small enough not to overflow.
  const double scale = std::min(16.0 / arcTolerance, 1e15 / (extent + half));
  if (!(scale > 0) || !std::isfinite(scale)) return result;

  ClipperLib::ClipperOffset offset;
  offset.ArcTolerance = arcTolerance * scale;
  // Clipper reads the limit as a multiple of the half width, as SVG reads it of the width
  // over the miter length; past 64 a spike gains nothing visible and only risks overflow.
  offset.MiterLimit = std::clamp(double(stroke.miterLimit), 2.0, 64.0);
  const ClipperLib::JoinType join = stroke.join == LineJoin::Round   ? ClipperLib::jtRound
                                    : stroke.join == LineJoin::Bevel ? ClipperLib::jtSquare
                                                                     : ClipperLib::jtMiter;
  const ClipperLib::EndType openEnd = stroke.cap == LineCap::Round    ? ClipperLib::etOpenRound
                                      : stroke.cap == LineCap::Square ? ClipperLib::etOpenSquare
                                                                      : ClipperLib::etOpenButt;
  auto toInt = [&](Vec2 p) {
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * scale)),
                                static_cast<ClipperLib::cInt>(std::llround(p.y * scale)));
  };
  // Clipper has no bevel join (its "square" join cuts farther out) and squares a miter off
  // at the limit where SVG bevels it. Such strokes are built as the union of one butt-ended
  // band per piece, a wedge filling each corner's outer side (the miter, or the bevel
  // triangle past the limit) and the caps.
  auto miterTooLong = [&](Vec2 d1, Vec2 d2) {
    // Miter length over stroke width is 1 / cos(phi / 2), phi the angle between the normals.
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + glm::dot(d1, d2)) * 0.5f));
    return cosHalf * stroke.miterLimit < 1.0f;
  };
  bool piecewise = stroke.join == LineJoin::Bevel;
  for (size_t k = 0; k < lines.size() && !piecewise && stroke.join == LineJoin::Miter; ++k) {
    const std::vector<Vec2>& p = lines[k].points;
    const size_t n = p.size();
    for (size_t i = lines[k].closed ? 0 : 1; i + (lines[k].closed ? 0 : 1) < n && !piecewise; ++i) {
      const Vec2 a = p[(i + n - 1) % n], v = p[i], b = p[(i + 1) % n];
      if (a == v || v == b) continue;
      piecewise = miterTooLong(glm::normalize(v - a), glm::normalize(b - v));
    }
  }
  const bool bevel = piecewise;
  ClipperLib::Paths wedges;
  bool any = false;
  for (const Polyline& line : lines) {
    ClipperLib::Path path;
    path.reserve(line.points.size());
    std::vector<Vec2> points;
    for (const Vec2& p : line.points) {
      const ClipperLib::IntPoint q = toInt(p);
      if (path.empty() || !(path.back() == q)) path.push_back(q), points.push_back(p);
    }
    if (line.closed && path.size() > 1 && path.front() == path.back()) path.pop_back(), points.pop_back();
    if (path.size() < 2) continue;  // zero length: nothing to stroke
    any = true;
    if (!bevel) {
      offset.AddPath(path, join, line.closed ? ClipperLib::etClosedLine : openEnd);
      continue;
    }
    const size_t n = points.size();
    const size_t pieces = line.closed ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
      Vec2 a = points[i], b = points[(i + 1) % n];
      const Vec2 dir = glm::normalize(b - a);
      if (!line.closed && stroke.cap == LineCap::Square) {
        if (i == 0) a -= dir * float(half);
        if (i + 1 == pieces) b += dir * float(half);
      }
      offset.AddPath({toInt(a), toInt(b)}, ClipperLib::jtSquare, ClipperLib::etOpenButt);
    }
    const size_t firstCorner = line.closed ? 0 : 1, lastCorner = line.closed ? n : n - 1;
    for (size_t i = firstCorner; i < lastCorner; ++i) {
      const Vec2 v = points[i], prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
      const Vec2 d1 = glm::normalize(v - prev), d2 = glm::normalize(next - v);
      const Vec2 n1(-d1.y, d1.x), n2(-d2.y, d2.x);
      const float side = d1.x * d2.y - d1.y * d2.x > 0 ? -1.0f : 1.0f;  // the outer side of the turn
      const Vec2 o1 = v + n1 * float(half) * side, o2 = v + n2 * float(half) * side;
      if (stroke.join == LineJoin::Miter && !miterTooLong(d1, d2) && glm::dot(d1, d2) < 0.9999f) {
        const Vec2 m = glm::normalize(n1 + n2);
        const float cosHalf = std::sqrt(std::max(1e-12f, (1 + glm::dot(d1, d2)) * 0.5f));
        wedges.push_back({toInt(v), toInt(o1), toInt(v + m * (float(half) / cosHalf) * side), toInt(o2)});
      } else {
        wedges.push_back({toInt(v), toInt(o1), toInt(o2)});
      }
    }
    if (!line.closed && stroke.cap == LineCap::Round) {
      offset.AddPath({path.front()}, ClipperLib::jtRound, ClipperLib::etOpenRound);
      offset.AddPath({path.back()}, ClipperLib::jtRound, ClipperLib::etOpenRound);
    }
  }
  if (!any) return result;
  ClipperLib::Paths solution;
  try {
    offset.Execute(solution, half * scale);
    if (bevel) {
      // The offset's outer rings turn positively and its holes negatively; a wedge must turn
      // positively too, or it would cancel the band it overlaps under the non-zero rule.
      for (ClipperLib::Path& wedge : wedges)
        if (!ClipperLib::Orientation(wedge)) ClipperLib::ReversePath(wedge);
      ClipperLib::Clipper clipper;
      clipper.AddPaths(solution, ClipperLib::ptSubject, true);
      clipper.AddPaths(wedges, ClipperLib::ptSubject, true);
      solution.clear();
      clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("vector: stroke offset failed: ") + e.what());
    return result;
  }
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

}  // namespace platform
