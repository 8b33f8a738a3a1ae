/*
 * Turns SVG path data and basic shapes into contours made of cubic Bezier segments; lines,
 * quadratics and arcs are converted to cubics too. ParsePathData reads one command at a time,
 * resolves relative coordinates and reflected control points, and hands absolute points to a
 * ContourBuilder, which the rectangle, ellipse and polygon functions drive as well. The builder
 * carries the current point, the start of the contour and an open flag from call to call, so the
 * order of calls shapes the result: MoveTo comes first, and Close returns the current point to the
 * start. Take hands over the finished contours.
 */
#include "platform/vector/detail/SvgPath.h"

#include <cmath>

#include "platform/vector/Affine.h"
#include "platform/vector/detail/SvgValues.h"

namespace platform::svg {
namespace {

constexpr float PI = 3.14159265358979f;
// Control-point distance of a cubic quarter circle of radius 1.
constexpr float KAPPA = 0.5522847498f;

// Control points at one and two thirds keep the cubic straight and evenly paced: (0,0) to (9,0)
// gets controls at x = 3 and 6.
BezierSegment Line(Vec2 a, Vec2 b) { return {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b}; }

// ASCII only, whatever the process's locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }
char UpperCase(char c) { return IsLowerCase(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// Signed angle from u to v in radians, from -PI to PI, by atan2 of cross and dot product, so
// neither vector needs unit length. (1,0) to (0,1) gives +PI/2.
float VectorAngle(Vec2 u, Vec2 v) {
  const float a = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
  return a;
}

}  // namespace

void ContourBuilder::EnsureContour() {
  if (!open) {
    // Drawing after Z starts a new contour at the last start point, as SVG does.
    contours.emplace_back();
    open = true;
  }
}

void ContourBuilder::MoveTo(Vec2 p) {
  contours.emplace_back();
  open = true;
  current = start = p;
}

void ContourBuilder::LineTo(Vec2 p) {
  EnsureContour();
  contours.back().segments.push_back(Line(current, p));
  current = p;
}

void ContourBuilder::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  EnsureContour();
  contours.back().segments.push_back({current, c1, c2, p});
  current = p;
}

// Raises the degree without changing the curve: each cubic control lies two thirds of the way from
// its end point to c. From (0,0) with c (3,3) and p (6,0), the controls are (2,2) and (4,2).
void ContourBuilder::QuadTo(Vec2 c, Vec2 p) {
  CubicTo(current + (c - current) * (2.0f / 3.0f), p + (c - p) * (2.0f / 3.0f), p);
}

void ContourBuilder::ArcTo(float rx, float ry, float xAxisRotation, bool largeArc, bool sweep, Vec2 p) {
  const Vec2 p0 = current;
  if (p0 == p) return;  // equal end points: the arc is omitted
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    LineTo(p);
    return;
  }
  // Endpoint to centre parameterisation.
  const float phi = xAxisRotation * PI / 180.0f;
  const float cphi = std::cos(phi), sphi = std::sin(phi);
  const Vec2 d = (p0 - p) * 0.5f;
  const Vec2 q(cphi * d.x + sphi * d.y, -sphi * d.x + cphi * d.y);
  // Above 1, the radii are too small to span the end points and both grow by the square root. A
  // chord of 10 with radii 2 gives 6.25, so they become 5.
  const double lambda = double(q.x) * q.x / (double(rx) * rx) + double(q.y) * q.y / (double(ry) * ry);
  if (lambda > 1) {
    const float s = static_cast<float>(std::sqrt(lambda));
    rx *= s;
    ry *= s;
  }
  const double rx2 = double(rx) * rx, ry2 = double(ry) * ry;
  const double num = rx2 * ry2 - rx2 * q.y * q.y - ry2 * q.x * q.x;
  const double den = rx2 * q.y * q.y + ry2 * q.x * q.x;
  // After such scaling the numerator is about zero and rounding can push it below, hence the clamp
  // before the root.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
  // Two ellipses fit the end points; the sign picks the centre that matches the flags.
  if (largeArc == sweep) coef = -coef;
  const Vec2 cq(static_cast<float>(coef * rx * q.y / ry), static_cast<float>(-coef * ry * q.x / rx));
  const Vec2 mid = (p0 + p) * 0.5f;
  const Vec2 c(cphi * cq.x - sphi * cq.y + mid.x, sphi * cq.x + cphi * cq.y + mid.y);
  const Vec2 u((q.x - cq.x) / rx, (q.y - cq.y) / ry);
  const Vec2 v((-q.x - cq.x) / rx, (-q.y - cq.y) / ry);
  const float theta1 = VectorAngle({1, 0}, u);
  float dtheta = VectorAngle(u, v);
  // VectorAngle returns the shorter way round, so a full turn is added or removed when sweep asks
  // for the other direction: +90 degrees without sweep becomes -270.
  if (!sweep && dtheta > 0) dtheta -= 2 * PI;
  if (sweep && dtheta < 0) dtheta += 2 * PI;
  // Must precede the piece count, because converting NaN or infinity to int is undefined.
  if (!std::isfinite(dtheta) || !std::isfinite(c.x) || !std::isfinite(c.y)) {
    LineTo(p);
    return;
  }
  // Pieces of at most a quarter turn.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(dtheta) / (PI / 2) - 1e-4f)));
  // The small slack in the count above stops rounding noise from splitting an exact quarter turn
  // in two.
  const float step = dtheta / pieces;
  // Handle length as a fraction of the derivative; a quarter turn gives about 0.5523, the same as
  // KAPPA. It takes the sign of step, so both directions share the formula.
  const float alpha = 4.0f / 3.0f * std::tan(step / 4);
  auto point = [&](float t) {
    const float x = rx * std::cos(t), y = ry * std::sin(t);
    return Vec2(cphi * x - sphi * y + c.x, sphi * x + cphi * y + c.y);
  };
  auto deriv = [&](float t) {
    const float x = -rx * std::sin(t), y = ry * std::cos(t);
    return Vec2(cphi * x - sphi * y, sphi * x + cphi * y);
  };
  float t = theta1;
  for (int i = 0; i < pieces; ++i) {
    const float t2 = t + step;
    // The outer ends use the given points, not computed ones, so the exact comparison with start
    // in Close still works.
    const Vec2 a = i == 0 ? p0 : point(t);
    const Vec2 b = i == pieces - 1 ? p : point(t2);
    CubicTo(a + deriv(t) * alpha, b - deriv(t2) * alpha, b);
    t = t2;
  }
}

// A repeated Close does nothing. The closing line is added only when the current point is away
// from the start, which avoids a zero-length segment.
void ContourBuilder::Close() {
  if (!open) return;
  BezierContour& contour = contours.back();
  if (!contour.segments.empty() && current != start) contour.segments.push_back(Line(current, start));
  contour.closed = true;
  current = start;
  open = false;
}

// On an error returns false, yet contours still receives what was built up to then. nonFinite is
// only ever raised, so one flag can serve several calls.
bool ParsePathData(std::string_view d, std::vector<BezierContour>& contours, bool& nonFinite) {
  ContourBuilder builder;
  NumberReader reader(d);
  char command = 0;
  Vec2 lastControl(0);  // reflected by S and T
  char lastKind = 0;    // 'C' or 'Q' when the previous command was a cubic or quadratic
  bool ok = true;
  bool started = false;
  while (!reader.AtEnd()) {
    const char c = reader.Peek();
    const size_t before = reader.Position();
    // The letter e belongs to number exponents, so it never counts as a command. Without a new
    // letter, the previous command repeats with the next numbers.
    const bool isCommand = IsLetter(c) && c != 'e' && c != 'E';
    if (isCommand) {
      command = c;
      reader.Advance();
    } else if (command == 0 || command == 'Z' || command == 'z') {
      ok = false;
      break;
    }
    if (!started && command != 'M' && command != 'm') {
      ok = false;
      break;
    }
    started = true;
    const bool rel = IsLowerCase(command);
    // Fixed once per command, so all points of a relative curve are measured from where that curve
    // begins.
    const Vec2 base = rel ? builder.Current() : Vec2(0);
    auto pt = [&](Vec2& out) {
      auto x = reader.Next();
      if (!x) return false;
      auto y = reader.Next();
      if (!y) return false;
      out = base + Vec2(*x, *y);
      return true;
    };
    const char upper = UpperCase(command);
    char kind = 0;
    bool good = true;
    switch (upper) {
      case 'M': {
        Vec2 p;
        if (!(good = pt(p))) break;
        builder.MoveTo(p);
        command = rel ? 'l' : 'L';  // further pairs are lines
        break;
      }
      case 'L': {
        Vec2 p;
        if (!(good = pt(p))) break;
        builder.LineTo(p);
        break;
      }
      case 'H':
      case 'V': {
        auto v = reader.Next();
        if (!(good = v.has_value())) break;
        // Keeps the other axis unchanged: h 5 at (2,3) goes to (7,3).
        Vec2 p = builder.Current();
        (upper == 'H' ? p.x : p.y) = *v + (rel ? (upper == 'H' ? p.x : p.y) : 0.0f);
        builder.LineTo(p);
        break;
      }
      case 'C': {
        Vec2 c1, c2, p;
        if (!(good = pt(c1) && pt(c2) && pt(p))) break;
        builder.CubicTo(c1, c2, p);
        lastControl = c2;
        kind = 'C';
        break;
      }
      case 'S': {
        Vec2 c2, p;
        if (!(good = pt(c2) && pt(p))) break;
        const Vec2 cur = builder.Current();
        // Mirrors the last control about the current point: (3,2) about (4,0) gives (5,-2). After
        // any other kind of command, the current point itself serves.
        const Vec2 c1 = lastKind == 'C' ? cur * 2.0f - lastControl : cur;
        builder.CubicTo(c1, c2, p);
        lastControl = c2;
        kind = 'C';
        break;
      }
      case 'Q': {
        Vec2 c1, p;
        if (!(good = pt(c1) && pt(p))) break;
        builder.QuadTo(c1, p);
        lastControl = c1;
        kind = 'Q';
        break;
      }
      case 'T': {
        Vec2 p;
        if (!(good = pt(p))) break;
        const Vec2 cur = builder.Current();
        const Vec2 c1 = lastKind == 'Q' ? cur * 2.0f - lastControl : cur;
        builder.QuadTo(c1, p);
        // Stores the reflected control, so a chain of T commands keeps reflecting.
        lastControl = c1;
        kind = 'Q';
        break;
      }
      case 'A': {
        auto rx = reader.Next();
        auto ry = reader.Next();
        auto rot = reader.Next();
        // SVG lets flags run into the next number, as in 0110 for 0, 1 and 10, so they need their
        // own reader.
        auto large = reader.NextFlag();
        auto sweep = reader.NextFlag();
        Vec2 p;
        if (!(good = rx && ry && rot && large && sweep && pt(p))) break;
        builder.ArcTo(*rx, *ry, *rot, *large, *sweep, p);
        break;
      }
      case 'Z':
        builder.Close();
        // Z takes no numbers; a number right after it is an error.
        if (!reader.AtEnd()) {
          const char next = reader.Peek();
          if (!IsLetter(next)) good = false;
        }
        break;
      default:
        good = false;
    }
    lastKind = kind;
    if (reader.Position() == before && !isCommand) good = false;  // no progress: stray text
    if (!good || reader.nonFinite) {
      ok = false;
      break;
    }
  }
  nonFinite = nonFinite || reader.nonFinite;
  contours = builder.Take();
  return ok;
}

std::vector<BezierContour> RectContours(float x, float y, float w, float h, float rx, float ry) {
  ContourBuilder b;
  if (w <= 0 || h <= 0) return {};
  // Limits radii to half the side: width 10 with rx 8 uses 5. The straight top and bottom then
  // shrink to nothing and side skips them.
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  if (rx <= 0 || ry <= 0) {
    b.MoveTo({x, y});
    b.LineTo({x + w, y});
    b.LineTo({x + w, y + h});
    b.LineTo({x, y + h});
    b.Close();
    return b.Take();
  }
  const float kx = rx * KAPPA, ky = ry * KAPPA;
  auto side = [&](Vec2 p) {
    if (p != b.Current()) b.LineTo(p);
  };
  b.MoveTo({x + rx, y});
  side({x + w - rx, y});
  b.CubicTo({x + w - rx + kx, y}, {x + w, y + ry - ky}, {x + w, y + ry});
  side({x + w, y + h - ry});
  b.CubicTo({x + w, y + h - ry + ky}, {x + w - rx + kx, y + h}, {x + w - rx, y + h});
  side({x + rx, y + h});
  b.CubicTo({x + rx - kx, y + h}, {x, y + h - ry + ky}, {x, y + h - ry});
  side({x, y + ry});
  b.CubicTo({x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y});
  b.Close();
  return b.Take();
}

std::vector<BezierContour> EllipseContours(float cx, float cy, float rx, float ry) {
  if (rx <= 0 || ry <= 0) return {};
  ContourBuilder b;
  const float kx = rx * KAPPA, ky = ry * KAPPA;
  // Four quarter curves begin and end at the rightmost point, so Close adds no line.
  b.MoveTo({cx + rx, cy});
  b.CubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  b.CubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  b.CubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  b.CubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  b.Close();
  return b.Take();
}

// A single point yields a contour without segments; no points yield no contour.
std::vector<BezierContour> PolyContours(const std::vector<Vec2>& points, bool closed) {
  if (points.empty()) return {};
  ContourBuilder b;
  b.MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) b.LineTo(points[i]);
  if (closed) b.Close();
  return b.Take();
}

}  // namespace platform::svg
