/*
 * Builds an SVG document as text in three buffers: fills go to the body, line art to the lines and
 * gradient definitions to the defs. The Add methods append in call order, and SVG paints later
 * elements over earlier ones, so that order decides what covers what. Svg() joins the buffers
 * without changing them, so it can be called while the drawing still grows. Shaded() works on the
 * finished text instead and relies on the exact spelling of the path elements and groups written
 * here.
 */
#include "content/Drawing.h"

#include <cstdio>

#include "content/Palettes.h"

namespace content {

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the loop above, so 100.00 ends as "100" and 12.50 as "12.5".
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Small negatives such as -0.001 print as "-0.00" and are stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string Drawing::PathData(const Polygon& polygon) {
  std::string d;
  for (size_t i = 0; i < polygon.size(); ++i) {
    d += (i == 0 ? "M" : "L") + Num(polygon[i].x) + " " + Num(polygon[i].y);
  }
  return d + "Z";
}

std::string Drawing::CirclePath(Vec c, double r) {
  // Four quarter arcs, so the contour has several segments like any drawn circle.
  const std::string arc = "A" + Num(r) + " " + Num(r) + " 0 0 1 ";
  // Starts at the right and runs through the bottom, left and top, since y points down. One arc
  // could not do it: SVG draws nothing for an arc that ends where it starts.
  return "M" + Num(c.x + r) + " " + Num(c.y) + arc + Num(c.x) + " " + Num(c.y + r) + arc + Num(c.x - r) + " " +
         Num(c.y) + arc + Num(c.x) + " " + Num(c.y - r) + arc + Num(c.x + r) + " " + Num(c.y) + "Z";
}

void Drawing::AddPath(const std::string& d, const std::string& color, bool evenOdd) {
  body += "<path fill=\"" + color + "\"" + (evenOdd ? " fill-rule=\"evenodd\"" : "") + " d=\"" + d + "\"/>\n";
  ++regions;
}

std::string Drawing::PathData(const Polygons& polygons) {
  std::string d;
  for (const Polygon& p : polygons) d += PathData(p);
  return d;
}

void Drawing::AddPolygons(const Polygons& polygons, const std::string& color) {
  // An empty list, such as a clip with no overlap, adds no element and leaves the region count
  // alone.
  if (const std::string d = PathData(polygons); !d.empty()) AddPath(d, color);
}

void Drawing::AddLinePolygons(const Polygons& polygons, const std::string& color) {
  if (const std::string d = PathData(polygons); !d.empty()) lines += "<path fill=\"" + color + "\" d=\"" + d + "\"/>\n";
}

void Drawing::AddCircle(Vec center, double radius, const std::string& color) {
  AddPath(CirclePath(center, radius), color);
}

namespace {
std::string StopsText(const std::vector<Stop>& stops) {
  std::string s;
  for (const Stop& stop : stops) s += "<stop offset=\"" + Num(stop.offset) + "\" stop-color=\"" + stop.color + "\"/>";
  return s;
}
}  // namespace

void Drawing::AddRadialGradientPath(const std::string& d, Vec c, double r, const std::vector<Stop>& stops) {
  // Both gradient methods count with the same number, so their ids never clash within a drawing.
  const std::string id = "g" + std::to_string(gradientCount++);
  defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + Num(c.x) + "\" cy=\"" +
          Num(c.y) + "\" r=\"" + Num(r) + "\">" + StopsText(stops) + "</radialGradient>\n";
  body += "<path fill=\"url(#" + id + ")\" d=\"" + d + "\"/>\n";
  ++regions;
}

void Drawing::AddLinearGradientPath(const std::string& d, Vec a, Vec b, const std::vector<Stop>& stops) {
  const std::string id = "g" + std::to_string(gradientCount++);
  defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Num(a.x) + "\" y1=\"" +
          Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" + Num(b.y) + "\">" + StopsText(stops) + "</linearGradient>\n";
  body += "<path fill=\"url(#" + id + ")\" d=\"" + d + "\"/>\n";
  ++regions;
}

std::string Drawing::Shaded(const std::string& svg) {
  std::string out, defs;
  const std::string fill = "<path fill=\"#";
  size_t at = 0;
  int count = 0;
  // The step past the match also skips the six hex digits, so the next copied piece begins at the
  // closing quote: fill="#FF0000" becomes fill="url(#s0)". Fills that already refer to a gradient
  // don't match.
  for (size_t found; (found = svg.find(fill, at)) != std::string::npos; at = found + fill.size() + 6) {
    // Starts one character back to take the '#' along with the digits.
    const std::string color = svg.substr(found + fill.size() - 1, 7);
    const std::string id = "s" + std::to_string(count++);
    // Lit from the upper left, as a window or a glazed tile.
    defs += "<radialGradient id=\"" + id + "\" cx=\"0.35\" cy=\"0.3\" r=\"0.85\">" +
            StopsText({{0, Shade(color, 0.45)}, {0.55, color}, {1, Shade(color, -0.35)}}) + "</radialGradient>\n";
    out += svg.substr(at, found - at) + "<path fill=\"url(#" + id + ")";
  }
  out += svg.substr(at);
  if (defs.empty()) return svg;
  const size_t group = out.find("<g id=\"color\">");
  if (group == std::string::npos) return svg;
  const size_t oldDefs = out.find("<defs>");
  // Goes into the existing defs block, just after its six-character opening tag.
  if (oldDefs != std::string::npos && oldDefs < group) return out.insert(oldDefs + 6, "\n" + defs);
  return out.insert(group, "<defs>\n" + defs + "</defs>\n");
}

std::string Drawing::Svg() const {
  const std::string s = Num(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + s + " " + s + "\" width=\"" + s + "\" height=\"" +
         s + "\">\n" + (defs.empty() ? "" : "<defs>\n" + defs + "</defs>\n") + "<g id=\"color\">\n" + body + "</g>\n" +
         (lines.empty() ? "" : "<g id=\"lines\">\n" + lines + "</g>\n") + "</svg>\n";
}

}  // namespace content
