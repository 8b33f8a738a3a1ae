/*
 * Turns vector shapes into SVG text by appending to strings. ShapeElement builds a path element
 * from the colours, opacities, numbers and path data that the smaller helpers write, and puts a
 * gradient's definition into a separate string, which the path then refers to by id. AppendNumber
 * formats coordinates and stroke values, while gradient geometry gets its own format with more
 * digits. Several attributes are left out where SVG's default already means the same.
 */
#include "artwork/ArtworkText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "artwork/ArtworkGeometry.h"

namespace artwork {

using platform::Color;
using platform::Vec2;

void AppendNumber(std::string& out, double v) {
  // Room for the largest double in fixed notation (309 digits, a sign, a point and 2 decimals).
  char buffer[320];
  // to_chars writes what "%.2f" writes, without the format parsing and the locale.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  // A failed conversion gives size 0, so nothing is appended.
  size_t size = error == std::errc() ? size_t(end - buffer) : 0;
  while (size > 1 && buffer[size - 1] == '0') --size;
  // The zeros stop at the point, which keeps those of the whole part: 1200.00 becomes "1200." and
  // then "1200".
  if (size > 1 && buffer[size - 1] == '.') --size;
  // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
  if (std::string_view(buffer, size) == "-0") {
    out += '0';
    return;
  }
  out.append(buffer, size);
}

std::string FormatNumber(double v) {
  std::string s;
  AppendNumber(s, v);
  return s;
}

std::string ColorHex(const Color& c) {
  char buffer[8];
  // Round to the nearest byte so a colour read from "#RRGGBB" writes back the same text.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // The buffer holds exactly '#', six digits and the terminator. A channel of 0.5 gives 127.5,
  // rounded to 128 and written as 80.
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}

namespace {

void AppendPoint(std::string& out, Vec2 p) {
  AppendNumber(out, p.x);
  out += ' ';
  AppendNumber(out, p.y);
}

// Whether p lies within 0.001 of the line through a and b. The cross product divided by the length
// is the perpendicular distance: for a (0,0), b (10,0) and p (5,2) it is 20 / 10 = 2, so p is off
// the line.
bool OnLine(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Coinciding ends give no direction and would divide by zero, so p must then sit at a itself.
  if (len < 1e-6f) return std::abs(p.x - a.x) + std::abs(p.y - a.y) < 1e-3f;
  return std::abs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / len < 1e-3f;
}

std::string Opacity(const char* name, float a) {
  return a >= 1.0f ? "" : std::string(" ") + name + "=\"" + FormatNumber(std::round(a * 1000) / 1000) + "\"";
}

std::string GradientElement(const platform::GradientFill& g, const std::string& id) {
  const auto& m = g.transform;
  // Gradient geometry stays in gradient space, so keep more digits than for coordinates:
  // a bounding-box gradient is scaled by hundreds in its matrix.
  auto fine = [](float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return std::string(b);
  };
  std::string text;
  if (g.kind == platform::GradientKind::Linear)
    text = "<linearGradient id=\"" + id + "\" x1=\"" + fine(g.start.x) + "\" y1=\"" + fine(g.start.y) + "\" x2=\"" +
           fine(g.end.x) + "\" y2=\"" + fine(g.end.y) + "\"";
  else
    text = "<radialGradient id=\"" + id + "\" cx=\"" + fine(g.center.x) + "\" cy=\"" + fine(g.center.y) + "\" r=\"" +
           fine(g.radius) + "\" fx=\"" + fine(g.focus.x) + "\" fy=\"" + fine(g.focus.y) + "\"";
  char mbuf[160];
  // SVG takes the matrix as a b c d e f, which here is the first two values of each row in turn,
  // with the translation in row 2.
  std::snprintf(mbuf, sizeof mbuf, "matrix(%.6g %.6g %.6g %.6g %.6g %.6g)", m[0][0], m[0][1], m[1][0], m[1][1], m[2][0],
                m[2][1]);
  text += " gradientUnits=\"userSpaceOnUse\" gradientTransform=\"" + std::string(mbuf) + "\"";
  // SVG pads by default, so other spread modes write nothing.
  if (g.spread == platform::SpreadMode::Reflect) text += " spreadMethod=\"reflect\"";
  if (g.spread == platform::SpreadMode::Repeat) text += " spreadMethod=\"repeat\"";
  text += ">";
  for (const auto& stop : g.stops)
    text += "<stop offset=\"" + fine(stop.offset) + "\" stop-color=\"" + ColorHex(stop.color) + "\"" +
            Opacity("stop-opacity", stop.color.a) + "/>";
  return text + (g.kind == platform::GradientKind::Linear ? "</linearGradient>" : "</radialGradient>");
}

}  // namespace

std::string PathDataOf(const std::vector<platform::BezierContour>& contours) {
  std::string d;
  for (const auto& contour : contours) {
    // Without this check, segments[0] below would read from an empty vector.
    if (contour.segments.empty()) continue;
    d += 'M';
    AppendPoint(d, contour.segments[0].p0);
    for (const auto& s : contour.segments) {
      // A segment is straight when both control points lie on the line through its ends. Only the
      // first p0 is written, so each segment has to start where the one before it ended.
      if (OnLine(s.p0, s.p3, s.p1) && OnLine(s.p0, s.p3, s.p2)) {
        d += 'L';
      } else {
        d += 'C';
        AppendPoint(d, s.p1);
        d += ' ';
        AppendPoint(d, s.p2);
        d += ' ';
      }
      AppendPoint(d, s.p3);
    }
    if (contour.closed) d += "Z";
  }
  return d;
}

std::string PathDataOf(const ClipperLib::Paths& rings) {
  std::string d;
  for (const auto& ring : rings) {
    // Fewer than three points enclose no area.
    if (ring.size() < 3) continue;
    for (size_t i = 0; i < ring.size(); ++i) {
      d += i == 0 ? 'M' : 'L';
      AppendNumber(d, ring[i].X / CLIP_SCALE);
      d += ' ';
      AppendNumber(d, ring[i].Y / CLIP_SCALE);
    }
    d += "Z";
  }
  return d;
}

std::string ShapeElement(const platform::VectorShape& shape, const std::string& pathData, std::string* defs,
                         int* gradients) {
  std::string e = "<path";
  const auto& fill = shape.fill;
  // A gradient needs both outputs; if either is null, the fill goes on to the solid test below.
  if (fill.IsGradient() && defs && gradients) {
    // The counter is read before it is raised, so a count of 0 gives "g0". Shapes sharing one
    // document need the same counter, or their ids collide.
    const std::string id = "g" + std::to_string((*gradients)++);
    *defs += GradientElement(*fill.gradient, id) + "\n";
    e += " fill=\"url(#" + id + ")\"";
  } else if (fill.IsSolid()) {
    e += " fill=\"" + ColorHex(fill.color) + "\"" + Opacity("fill-opacity", fill.color.a);
  } else {
    e += " fill=\"none\"";
  }
  if (fill.kind != platform::FillKind::None && fill.rule == platform::FillRule::EvenOdd) e += " fill-rule=\"evenodd\"";
  if (const auto& stroke = shape.pathProps.stroke) {
    // SVG wants the full width: a half thickness of 1.5 is written as 3.
    e += " stroke=\"" + ColorHex(stroke->color) + "\"" + Opacity("stroke-opacity", stroke->color.a) +
         " stroke-width=\"" + FormatNumber(stroke->halfThickness * 2) + "\"";
    if (stroke->cap == platform::LineCap::Round) e += " stroke-linecap=\"round\"";
    if (stroke->cap == platform::LineCap::Square) e += " stroke-linecap=\"square\"";
    if (stroke->join == platform::LineJoin::Round) e += " stroke-linejoin=\"round\"";
    if (stroke->join == platform::LineJoin::Bevel) e += " stroke-linejoin=\"bevel\"";
    // 4 is SVG's default miter limit.
    if (stroke->join == platform::LineJoin::Miter && stroke->miterLimit != 4)
      e += " stroke-miterlimit=\"" + FormatNumber(stroke->miterLimit) + "\"";
  }
  return e + " d=\"" + (pathData.empty() ? PathDataOf(shape.contours) : pathData) + "\"/>";
}

}  // namespace artwork
