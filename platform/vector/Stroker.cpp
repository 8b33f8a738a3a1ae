#include "platform/vector/Stroker.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"

namespace platform {

std::vector<std::vector<Vec2>> StrokeOutline(const std::vector<Polyline>& lines, const VectorStroke& stroke,
                                             float tolerance) {
  std::vector<std::vector<Vec2>> result;
  const double half = stroke.halfThickness;
  if (!(half > 0) || !std::isfinite(half)) return result;
  double extent = half;
  for (const Polyline& line : lines)
    for (const Vec2& p : line.points) extent = std::max({extent, double(std::fabs(p.x)), double(std::fabs(p.y))});
  const double arcTolerance = std::clamp(double(tolerance), half * 1e-3, half * 0.25);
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
