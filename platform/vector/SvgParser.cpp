/*
 * Turns SVG text into a VectorScene: a tree of nodes with transforms, child nodes and shapes whose
 * fill and stroke are already resolved. ParseSvg loads the XML and hands the root to a Converter,
 * which first indexes ids and style sheets, then reads the viewport, then walks the tree, passing
 * an inherited Style down by value. Errors are not thrown: the first one is stored in the
 * converter, and the walk unwinds as callers see it. In a parallel pass large groups are split
 * over worker threads and plain path data is read after the walk. When such a pass meets something
 * that depends on reading order, it is dropped and a second converter reads the document
 * sequentially.
 */
#include "platform/vector/SvgParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/vector/Affine.h"
#include "platform/vector/detail/SvgPath.h"
#include "platform/vector/detail/SvgStyle.h"
#include "platform/vector/detail/SvgValues.h"

namespace platform {
namespace {

using namespace svg;

// Element name without a namespace prefix.
std::string_view LocalName(const pugi::xml_node& node) {
  // The result is a view into the document's own memory, so it stays valid as long as the pugi
  // document does. A prefixed "svg:rect" gives "rect"; a name without a colon comes back whole.
  std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Every element is asked this, so the names are looked up by their first letter.
bool DrawsNothingItself(std::string_view name) {
  // Without this test name[0] below would read past an empty view.
  if (name.empty()) return false;
  auto any = [name](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
      if (n == name) return true;
    return false;
  };
  // These elements are skipped when met as children, yet they still take effect by reference:
  // gradients through paint urls, symbols through use, style sheets through the index. Elements
  // that are simply unknown are not listed here; they go through Convert, which ends in
  // ShapeContours returning false.
  switch (name[0]) {
    case 'c':
      return any({"clipPath", "cursor"});
    case 'd':
      return any({"defs", "desc"});
    case 'f':
      return any({"filter", "font", "font-face"});
    case 'l':
      return name == "linearGradient";
    case 'm':
      return any({"metadata", "mask", "marker"});
    case 'p':
      return name == "pattern";
    case 'r':
      return name == "radialGradient";
    case 's':
      return any({"style", "symbol", "script"});
    case 't':
      return name == "title";
    case 'v':
      return name == "view";
    default:
      return false;
  }
}

// The attributes the converter reads of every element, found in one walk over them; the
// first of a name counts, as with a lookup by name.
struct CommonAttributes {
  // A slot whose attribute is absent stays an empty handle: it tests false, and its value() is an
  // empty string, so readers need no separate check.
  pugi::xml_attribute display, style, transform, id, cls, d, points;

  explicit CommonAttributes(const pugi::xml_node& el) {
    for (pugi::xml_attribute a = el.first_attribute(); a; a = a.next_attribute()) {
      const char* n = a.name();
      switch (n[0]) {
        case 'c':
          Take(cls, a, n, "class");
          break;
        case 'd':
          // Two wanted names start with this letter, so the second is tried when the first does
          // not take the attribute.
          if (!Take(d, a, n, "d")) Take(display, a, n, "display");
          break;
        case 'i':
          Take(id, a, n, "id");
          break;
        case 'p':
          Take(points, a, n, "points");
          break;
        case 's':
          Take(style, a, n, "style");
          break;
        case 't':
          Take(transform, a, n, "transform");
          break;
        default:
          break;
      }
    }
  }

 private:
  // True only when the attribute was stored. A filled slot refuses later ones, which is what makes
  // the first of a duplicated name count.
  static bool Take(pugi::xml_attribute& slot, const pugi::xml_attribute& a, const char* name, const char* wanted) {
    if (slot || std::strcmp(name, wanted) != 0) return false;
    slot = a;
    return true;
  }
};

// display="none" as an attribute or in the inline style.
bool IsDisplayNone(const CommonAttributes& attrs) {
  std::string_view display = attrs.display.value();
  // The cheap search for the word spares most elements a parse of their declarations. The last
  // display declaration decides and overrides the attribute: display="none" with
  // style="display:inline" ends as an empty string, so the element is drawn. Style sheet rules are
  // not consulted here.
  if (const std::string_view inlineStyle = attrs.style.value(); inlineStyle.find("display") != std::string_view::npos)
    for (const auto& [n, v] : ParseDeclarations(inlineStyle))
      if (n == "display") display = Trim(v) == "none" ? "none" : "";
  return display == "none";
}

// Inherited presentation state.
struct Style {
  // The defaults are what the root element starts from: black fill, no stroke, width 1. Children
  // start from a copy of the parent's finished style.
  Paint fill{Paint::Kind::Color, Color::Black(), {}, {}, {}};
  Paint stroke;  // none
  float fillOpacity = 1, strokeOpacity = 1;
  FillRule fillRule = FillRule::NonZero;
  float strokeWidth = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  float miterLimit = 4;
  bool visible = true;
  Color currentColor = Color::Black();
  // ElementStyle recomputes this from the parent's product. Paints multiply it into their alpha,
  // so no separate group opacity is stored on the nodes.
  float opacity = 1;               // product of the ancestors' and own opacity (not inherited in CSS; groups multiply)
  float ownOpacity = 1;            // this element's opacity property; the last declaration wins
  std::string fillUrl, strokeUrl;  // storage behind the paints' url views
};

// The Bernstein form of a cubic: t = 0 gives p0 and t = 1 gives p3. At t = 0.5 the weights are
// 1/8, 3/8, 3/8 and 1/8.
Vec2 CubicAt(const BezierSegment& s, float t) {
  const float u = 1 - t;
  return s.p0 * (u * u * u) + s.p1 * (3 * u * u * t) + s.p2 * (3 * u * t * t) + s.p3 * (t * t * t);
}

// The box is sampled at 17 points per segment, both ends included, rather than solved for the
// curve's extremes. It serves as the reference box of gradients; without contours it stays empty,
// which BoxSpace refuses.
PointBounds ContourBounds(const std::vector<BezierContour>& contours) {
  PointBounds b;
  for (const BezierContour& c : contours)
    for (const BezierSegment& s : c.segments)
      for (int i = 0; i <= 16; ++i) b.Add(CubicAt(s, i / 16.0f));
  return b;
}

// A gradient and the gradients its href attributes lead to, nearest first: attributes and
// stops come from the nearest one that has them.
struct GradientChain {
  std::vector<pugi::xml_node> nodes;

  // A null result means that no gradient in the chain has the attribute. One that is present but
  // empty still counts as found and hides those further along.
  const char* Attr(const char* name) const {
    for (const pugi::xml_node& n : nodes)
      if (const pugi::xml_attribute a = n.attribute(name)) return a.value();
    return nullptr;
  }
};

// An unknown or missing value falls back to padding.
SpreadMode SpreadOf(const GradientChain& chain) {
  const char* s = chain.Attr("spreadMethod");
  if (s && std::strcmp(s, "reflect") == 0) return SpreadMode::Reflect;
  if (s && std::strcmp(s, "repeat") == 0) return SpreadMode::Repeat;
  return SpreadMode::Pad;
}

// The bounding box as the unit square of a gradient in bounding-box units; false when the
// box has no area and the gradient cannot apply.
bool BoxSpace(const PointBounds& bounds, Mat3& space) {
  if (bounds.empty) return false;
  const Vec2 size = bounds.hi - bounds.lo;
  if (size.x <= 0 || size.y <= 0) return false;
  // The scale acts first, then the translation. For a box from (10, 20) to (110, 70) the size is
  // (100, 50), so the unit point (0.5, 0.5) lands on (60, 45).
  space = AffineTranslate(bounds.lo) * AffineScale(size);
  return true;
}

// One stop: its offset (clamped, never below the previous stop's) and its colour with the
// stop and paint opacity.
GradientStop StopOf(const pugi::xml_node& stop, const std::vector<GradientStop>& before, float opacity) {
  // The order of the sources matters: attributes are applied first and the inline style after
  // them, so a style declaration replaces the attribute. A value that cannot be read leaves the
  // earlier one in place, down to opaque black.
  GradientStop gs;
  std::string_view offset = Trim(stop.attribute("offset").value());
  float o = 0;
  // "40%" becomes 0.4, the same as a plain "0.4". An offset that is missing or unreadable counts
  // as 0.
  if (!offset.empty() && offset.back() == '%') o = ParseNumber(offset.substr(0, offset.size() - 1)).value_or(0) / 100;
  else o = ParseNumber(offset).value_or(0);
  o = std::clamp(o, 0.0f, 1.0f);
  // Keeps the offsets in ascending order: a stop at 0.3 that follows one at 0.5 is moved to 0.5,
  // which gives a hard colour change there.
  if (!before.empty()) o = std::max(o, before.back().offset);
  gs.offset = o;
  Color color = Color::Black();
  float stopOpacity = 1;
  auto apply = [&](std::string_view name, std::string_view value) {
    if (name == "stop-color") {
      if (auto c = ParseColor(value)) color = *c;
    } else if (name == "stop-opacity") {
      if (auto v = ParseNumber(value)) stopOpacity = std::clamp(*v, 0.0f, 1.0f);
    }
  };
  if (const pugi::xml_attribute a = stop.attribute("stop-color")) apply("stop-color", a.value());
  if (const pugi::xml_attribute a = stop.attribute("stop-opacity")) apply("stop-opacity", a.value());
  for (const auto& [name, value] : ParseDeclarations(stop.attribute("style").value())) apply(name, value);
  // The paint's opacity goes into the stop's alpha here, so callers that pass it must not multiply
  // it in again.
  color.a *= stopOpacity * opacity;
  gs.color = color;
  return gs;
}

// The stops of the first gradient of the chain that has any.
std::vector<GradientStop> StopsOf(const GradientChain& chain, float opacity) {
  std::vector<GradientStop> stops;
  for (const pugi::xml_node& n : chain.nodes) {
    for (const pugi::xml_node& stop : n.children())
      if (LocalName(stop) == "stop") stops.push_back(StopOf(stop, stops, opacity));
    // Stops are taken from one gradient as a whole; the lists of different gradients in the chain
    // are not merged.
    if (!stops.empty()) break;
  }
  return stops;
}

// Groups with at least this many drawn children have them converted on worker threads.
constexpr size_t PARALLEL_GROUP_CHILDREN = 1024;

// A path whose data is read after the walk over the tree, on worker threads.
struct DeferredPath {
  // Shared with the node tree: the shape already hangs on its node while its contours are still
  // empty, and reading the path later fills them in place.
  VectorShapePtr shape;
  // A view into the document's memory, so the document has to live until ReadDeferredPaths has
  // run.
  std::string_view d;
};

// One converter serves one pass over one document: the error, the counters and the use stack are
// not reset, so a second attempt needs a new object. It keeps references to the options and the
// scene, which must both outlive it.
class Converter {
 public:
  /// With `deferPaths` the data of plain visible paths is read after the walk, on worker
  /// threads. Anything that could make the result depend on the order of reading (a path
  /// data error, a failure, the point limit) sets retryInOrder instead: the document is then
  /// converted again without deferring, as a reading in document order gives it.
  Converter(const SvgParseOptions& parseOptions, VectorScene& target, bool deferPaths)
      : options(parseOptions), scene(target), defer(deferPaths) {
    // Zero or a negative value in the options selects 96.
    dpi = options.dpi > 0 ? options.dpi : 96.0f;
  }
  /// A converter of a run of a group's children on a worker thread: it shares the document's
  /// ids and style sheet, and keeps what it found (ids, counts, deferred paths) for `parent`
  /// to take over in document order.
  Converter(const Converter& parent, VectorScene& target)
      : options(parent.options),
        scene(target),
        dpi(parent.dpi),
        index(parent.index),
        viewSize(parent.viewSize),
        defer(true),
        partOfGroup(true) {}

  bool Run(const pugi::xml_node& svgElement);
  // Empty as long as nothing has failed. Functions that return a shape, a style or nothing at all
  // report failures only here, so callers test it after each such step.
  std::string error;
  // Tells the caller that the error is not final: the document should be converted again without
  // deferring.
  bool retryInOrder = false;

 private:
  bool IndexTree(const pugi::xml_node& svgElement);
  std::optional<Rect> ReadViewport(const pugi::xml_node& svgElement);
  Mat3 RootTransform(const Rect& viewport) const;

  // Conversion of one element and its subtree: limits, style, transform, then the
  // element's kind (container, use, shape).
  VectorNodePtr Convert(const pugi::xml_node& el, const Style& parent, int depth);
  bool WithinLimits(int depth);
  Style ElementStyle(const pugi::xml_node& el, const CommonAttributes& attrs, const Style& parent);
  bool ReadTransform(const CommonAttributes& attrs, VectorNode& node);
  void ConvertChildren(const pugi::xml_node& el, const Style& style, int depth, VectorNode& node);
  void ConvertChildrenInParallel(const std::vector<pugi::xml_node>& children, const Style& style, int depth,
                                 VectorNode& node);
  void KeepId(const char* id, const VectorNodePtr& node);
  bool ConvertUse(const pugi::xml_node& el, const Style& style, int depth, VectorNode& node);
  bool ConvertShape(const pugi::xml_node& el, const CommonAttributes& attrs, std::string_view name, const Style& style,
                    VectorNode& node);

  void ApplyStyle(const pugi::xml_node& el, const CommonAttributes& attrs, Style& style);
  void ApplyProperty(std::string_view name, std::string_view value, Style& style);
  bool ShapeContours(const pugi::xml_node& el, const CommonAttributes& attrs, std::string_view name,
                     std::vector<BezierContour>& out);
  std::optional<VectorFill> MakeFill(const Style& style, const PointBounds& bounds);
  std::optional<VectorStroke> MakeStroke(const Style& style, const PointBounds& bounds);

  // Gradient paint: the chain of gradients it inherits from, its geometry, the space it
  // maps into and its stops.
  std::shared_ptr<GradientFill> ResolveGradient(std::string_view id, const PointBounds& bounds, float opacity);
  GradientChain FollowGradient(std::string_view id) const;
  void GradientGeometry(const GradientChain& chain, bool userSpace, GradientFill& grad, bool& nonFinite) const;
  float Length(const pugi::xml_node& el, const char* attr, float percentBase, float fallback = 0);
  void Fail(std::string reason) {
    // Only the first reason is kept, since later ones are often consequences of it.
    if (error.empty()) error = std::move(reason);
  }
  bool RetryInOrder() {
    // The message set next serves to stop the walk through the usual error checks. The false
    // result lets callers return this call directly.
    retryInOrder = true;
    Fail("read again in document order");
    return false;
  }
  bool ReadDeferredPaths();

  const SvgParseOptions& options;
  VectorScene& scene;
  float dpi = 96;
  // The document's ids and style sheets, read only once collected (shared by the converters
  // of a group's children).
  struct Index {
    std::unordered_map<std::string_view, pugi::xml_node> ids;
    StyleSheet sheet;
  };
  // Must be declared before the two references below. Members are initialised in declaration
  // order, and the references bind to what this pointer holds, which in a worker's converter is
  // the parent's index.
  std::shared_ptr<Index> index = std::make_shared<Index>();
  std::unordered_map<std::string_view, pugi::xml_node>& ids = index->ids;
  const StyleSheet& sheet = index->sheet;
  // The targets of the use elements being expanded at this moment, outermost first. Being
  // non-empty means that the walk is inside a copy, which turns on the copy count and turns off
  // both the recording of ids and the splitting over threads.
  std::vector<pugi::xml_node> useStack;
  size_t useCopies = 0;
  // Counts three points per segment plus one per contour. Deferred paths are added only once their
  // data has been read.
  size_t pathPoints = 0;
  size_t styleMatches = 0;
  // The base of percentages. It stays at 100 by 100 when the viewport has no area.
  Vec2 viewSize{100, 100};
  bool defer = false;
  std::vector<DeferredPath> deferred;
  // Set on the converters of a group's children: ids are kept in order in `foundIds`.
  bool partOfGroup = false;
  // The id strings belong to the document. They are passed on to the parent's scene once the
  // workers have finished.
  std::vector<std::pair<const char*, VectorNodePtr>> foundIds;
};

// A missing or unreadable value gives the fallback without an error, while a non-finite number
// fails the whole document. Callers that must tell "absent" from zero pass a fallback of -1.
float Converter::Length(const pugi::xml_node& el, const char* attr, float percentBase, float fallback) {
  const pugi::xml_attribute a = el.attribute(attr);
  if (!a) return fallback;
  bool nonFinite = false;
  auto v = ParseLength(a.value(), percentBase, dpi, &nonFinite);
  if (nonFinite) Fail(std::string("non-finite number in attribute '") + attr + "'");
  return v.value_or(fallback);
}

void Converter::ApplyProperty(std::string_view name, std::string_view value, Style& style) {
  value = Trim(value);
  // The style began as a copy of the parent's, so leaving it untouched keeps the inherited value.
  if (value == "inherit") return;
  bool nonFinite = false;
  if (name == "fill") {
    if (auto p = ParsePaint(value)) {
      style.fill = *p;
      // The url is copied into the style's own string, and ApplyStyle points the paint at that
      // copy once all properties are in.
      if (p->kind == Paint::Kind::Url) style.fillUrl = std::string(p->url);
    }
  } else if (name == "stroke") {
    if (auto p = ParsePaint(value)) {
      style.stroke = *p;
      if (p->kind == Paint::Kind::Url) style.strokeUrl = std::string(p->url);
    }
  } else if (name == "color") {
    if (auto c = ParseColor(value)) style.currentColor = *c;
  } else if (name == "fill-opacity" || name == "stroke-opacity" || name == "opacity") {
    std::optional<float> v;
    // "50%" is read as 50 and divided to 0.5; the clamp below then limits both notations to the
    // range 0 to 1.
    if (!value.empty() && value.back() == '%') {
      if (auto n = ParseNumber(value.substr(0, value.size() - 1), &nonFinite)) v = *n / 100;
    } else {
      v = ParseNumber(value, &nonFinite);
    }
    if (v) {
      const float o = std::clamp(*v, 0.0f, 1.0f);
      if (name == "fill-opacity") style.fillOpacity = o;
      else if (name == "stroke-opacity") style.strokeOpacity = o;
      else style.ownOpacity = o;
    }
  } else if (name == "fill-rule") {
    if (value == "evenodd") style.fillRule = FillRule::EvenOdd;
    else if (value == "nonzero") style.fillRule = FillRule::NonZero;
  } else if (name == "stroke-width") {
    // Percentages refer to the viewport's diagonal divided by the square root of two. A 300 by 400
    // viewport has a diagonal of 500, which gives a base of about 353.6. Negative widths are
    // ignored; zero is accepted and later makes MakeStroke return nothing.
    if (auto v = ParseLength(value, std::hypot(viewSize.x, viewSize.y) / std::sqrt(2.0f), dpi, &nonFinite))
      if (*v >= 0) style.strokeWidth = *v;
  } else if (name == "stroke-linecap") {
    if (value == "butt") style.cap = LineCap::Butt;
    else if (value == "round") style.cap = LineCap::Round;
    else if (value == "square") style.cap = LineCap::Square;
  } else if (name == "stroke-linejoin") {
    // The two further join names are drawn as plain miter joins.
    if (value == "miter" || value == "miter-clip" || value == "arcs") style.join = LineJoin::Miter;
    else if (value == "round") style.join = LineJoin::Round;
    else if (value == "bevel") style.join = LineJoin::Bevel;
  } else if (name == "stroke-miterlimit") {
    if (auto v = ParseNumber(value, &nonFinite))
      if (*v >= 1) style.miterLimit = *v;
  } else if (name == "visibility") {
    // Every value other than "visible" hides the element. Since this is inherited state and not a
    // cut in the tree, a child can make itself visible again, unlike with display none.
    style.visible = value == "visible";
  }
  if (nonFinite) Fail("non-finite number in property '" + std::string(name) + "'");
}

void Converter::ApplyStyle(const pugi::xml_node& el, const CommonAttributes& attrs, Style& style) {
  // Presentation attributes first (ApplyProperty ignores names that are not properties).
  for (const pugi::xml_attribute& a : el.attributes()) {
    // Later calls overwrite earlier ones, so the order of the three sources is their precedence:
    // attributes, then style sheet rules, then the inline style.
    const std::string_view name = a.name();
    // These four are read elsewhere through CommonAttributes. Path and point data can be very
    // long, so they are not sent through the chain of name comparisons.
    if (name != "style" && name != "d" && name != "points" && name != "transform")
      ApplyProperty(name, a.value(), style);
  }
  if (!sheet.Empty()) {
    const Declarations matched = sheet.Match(LocalName(el), attrs.id.value(), attrs.cls.value());
    // The total runs over the whole document, because many elements matched by many rules
    // multiply. Failing does not leave the function; Convert sees the error right after the style
    // is built.
    if ((styleMatches += matched.size()) > SvgLimits::MAX_STYLE_MATCHES)
      Fail("style rules apply more than " + std::to_string(SvgLimits::MAX_STYLE_MATCHES) + " declarations");
    for (const auto& [name, value] : matched) ApplyProperty(name, value, style);
  }
  if (attrs.style)
    for (const auto& [name, value] : ParseDeclarations(attrs.style.value())) ApplyProperty(name, value, style);
  // The paints keep views into the style's own strings.
  if (style.fill.kind == Paint::Kind::Url) style.fill.url = style.fillUrl;
  if (style.stroke.kind == Paint::Kind::Url) style.stroke.url = style.strokeUrl;
}

// A null result means that the gradient cannot be used: the id names no gradient, the box has no
// area, or the transform is non-finite or collapsed. A gradient without stops is still returned,
// and MakeFill treats the two cases differently.
std::shared_ptr<GradientFill> Converter::ResolveGradient(std::string_view id, const PointBounds& bounds,
                                                         float opacity) {
  const GradientChain chain = FollowGradient(id);
  if (chain.nodes.empty()) return nullptr;
  auto grad = std::make_shared<GradientFill>();
  // The kind comes from the gradient that was referenced, even if its geometry and stops come from
  // others in the chain.
  grad->kind = LocalName(chain.nodes.front()) == "radialGradient" ? GradientKind::Radial : GradientKind::Linear;
  grad->spread = SpreadOf(chain);
  const char* unitsText = chain.Attr("gradientUnits");
  const bool userSpace = unitsText && std::strcmp(unitsText, "userSpaceOnUse") == 0;
  bool nonFinite = false;
  GradientGeometry(chain, userSpace, *grad, nonFinite);
  Mat3 m(1.0f);
  // In user space the matrix stays the identity and the bounds are not looked at, so a shape
  // without area can still take such a gradient.
  if (!userSpace && !BoxSpace(bounds, m)) return nullptr;
  if (const char* t = chain.Attr("gradientTransform"))
    if (auto gt = ParseTransform(t, &nonFinite)) m = m * *gt;
  if (nonFinite) {
    Fail("non-finite number in gradient '" + std::string(id) + "'");
    return nullptr;
  }
  const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  // Written as a negated comparison so that a determinant that is not a number is refused as well.
  if (!(std::fabs(det) > 1e-20f)) return nullptr;  // a collapsed gradient space paints nothing
  grad->transform = m;
  grad->stops = StopsOf(chain, opacity);
  return grad;
}

GradientChain Converter::FollowGradient(std::string_view id) const {
  GradientChain chain;
  auto it = ids.find(id);
  if (it == ids.end()) return chain;
  pugi::xml_node node = it->second;
  // The walk also ends at an unknown id, at an element that is not a gradient, and at one already
  // in the chain. The last test stops gradients that refer to each other in a circle; the fixed
  // bound keeps its linear search short.
  while (node && chain.nodes.size() < 32) {
    const std::string_view name = LocalName(node);
    if (name != "linearGradient" && name != "radialGradient") break;
    if (std::find(chain.nodes.begin(), chain.nodes.end(), node) != chain.nodes.end()) break;
    chain.nodes.push_back(node);
    std::string_view href = node.attribute("href").value();
    if (href.empty()) href = node.attribute("xlink:href").value();
    // Only references within the document are followed.
    if (href.empty() || href[0] != '#') break;
    auto next = ids.find(href.substr(1));
    node = next == ids.end() ? pugi::xml_node() : next->second;
  }
  return chain;
}

void Converter::GradientGeometry(const GradientChain& chain, bool userSpace, GradientFill& grad,
                                 bool& nonFinite) const {
  auto len = [&](const char* name, float percentBase, const char* fallback) {
    const char* text = chain.Attr(name);
    // In bounding-box units "50%" must give 0.5, the same as a plain "0.5", because BoxSpace later
    // scales the unit square to the shape.
    if (!userSpace) percentBase = 1;  // fractions of the bounding box
    auto v = ParseLength(text ? text : fallback, percentBase, dpi, &nonFinite);
    // Text that cannot be read gets the same default as a missing attribute.
    if (!v) v = ParseLength(fallback, percentBase, dpi, &nonFinite);
    return v.value_or(0.0f);
  };
  if (grad.kind == GradientKind::Linear) {
    // The defaults run from the left edge to the right one at constant height.
    grad.start = {len("x1", viewSize.x, "0%"), len("y1", viewSize.y, "0%")};
    grad.end = {len("x2", viewSize.x, "100%"), len("y2", viewSize.y, "0%")};
    return;
  }
  const float diag = std::hypot(viewSize.x, viewSize.y) / std::sqrt(2.0f);
  grad.center = {len("cx", viewSize.x, "50%"), len("cy", viewSize.y, "50%")};
  grad.radius = len("r", diag, "50%");
  // Each focus coordinate falls back to the centre on its own, so giving only fx moves the focus
  // horizontally.
  grad.focus = {chain.Attr("fx") ? len("fx", viewSize.x, "50%") : grad.center.x,
                chain.Attr("fy") ? len("fy", viewSize.y, "50%") : grad.center.y};
  // A focus outside the circle is moved onto it, as SVG renderers do.
  const Vec2 d = grad.focus - grad.center;
  const float dl = glm::length(d);
  // The focus ends slightly inside the circle. With the centre at the origin, radius 10 and a
  // focus at (20, 0), the factor is 9.99 / 20 and the focus becomes (9.99, 0). The test for a
  // positive distance keeps the division defined.
  if (dl > grad.radius * 0.999f && dl > 0) grad.focus = grad.center + d * (grad.radius * 0.999f / dl);
}

std::optional<VectorFill> Converter::MakeFill(const Style& style, const PointBounds& bounds) {
  // Own and ancestor opacity are combined once and reach the paint by one of two ways: through the
  // gradient's stops, or through the multiplication at the end for plain colours.
  const float opacity = style.fillOpacity * style.opacity;
  const Paint& paint = style.fill;
  Color color;
  switch (paint.kind) {
    case Paint::Kind::None:
      return std::nullopt;
    case Paint::Kind::Color:
      color = paint.color;
      break;
    case Paint::Kind::CurrentColor:
      color = style.currentColor;
      break;
    case Paint::Kind::Url: {
      // The opacity is already in the stops' alpha, which is why the single-stop case below
      // returns directly and does not reach the multiplication at the end.
      auto grad = ResolveGradient(paint.url, bounds, opacity);
      if (grad && grad->stops.size() >= 2) return VectorFill::Gradient(std::move(grad), style.fillRule);
      if (grad && grad->stops.size() == 1) {
        color = grad->stops[0].color;  // one stop paints its colour
        return VectorFill::Solid(color, style.fillRule);
      }
      if (grad) return std::nullopt;  // no stops: nothing painted
      // Reached only when no gradient could be resolved: the paint's fallback colour is used if it
      // names one.
      if (!paint.fallbackKind || *paint.fallbackKind == Paint::Kind::None) return std::nullopt;
      color = *paint.fallbackKind == Paint::Kind::CurrentColor ? style.currentColor : paint.fallback;
      break;
    }
  }
  color.a *= opacity;
  return VectorFill::Solid(color, style.fillRule);
}

std::optional<VectorStroke> Converter::MakeStroke(const Style& style, const PointBounds& bounds) {
  if (style.strokeWidth <= 0) return std::nullopt;
  Color color;
  switch (style.stroke.kind) {
    case Paint::Kind::None:
      return std::nullopt;
    case Paint::Kind::Color:
      color = style.stroke.color;
      break;
    case Paint::Kind::CurrentColor:
      color = style.currentColor;
      break;
    case Paint::Kind::Url: {
      // Strokes are drawn in one colour: a gradient stroke takes the mean of its stops.
      auto grad = ResolveGradient(style.stroke.url, bounds, 1.0f);
      if (!grad || grad->stops.empty()) return std::nullopt;
      Color sum(0, 0, 0, 0);
      for (const GradientStop& s : grad->stops)
        sum = {sum.r + s.color.r, sum.g + s.color.g, sum.b + s.color.b, sum.a + s.color.a};
      const float n = static_cast<float>(grad->stops.size());
      color = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      break;
    }
  }
  color.a *= style.strokeOpacity * style.opacity;
  VectorStroke stroke;
  stroke.color = color;
  stroke.halfThickness = style.strokeWidth * 0.5f;
  stroke.cap = style.cap;
  stroke.join = style.join;
  stroke.miterLimit = style.miterLimit;
  return stroke;
}

// False means that there is no shape to draw: the element is unknown, or a deferring pass has to
// be repeated. Bad numbers and too many points are reported through the error while the result is
// still true, so the caller has to check both.
bool Converter::ShapeContours(const pugi::xml_node& el, const CommonAttributes& attrs, std::string_view name,
                              std::vector<BezierContour>& out) {
  const float diag = std::hypot(viewSize.x, viewSize.y) / std::sqrt(2.0f);
  if (name == "path") {
    bool nonFinite = false;
    // An incomplete path is not a failure: the contours read before the error are kept and drawn.
    // Non-finite numbers do fail the document.
    const bool complete = ParsePathData(attrs.d.value(), out, nonFinite);
    // Warnings and failures come in document order only from a reading in that order.
    if (defer && (!complete || nonFinite)) return RetryInOrder();
    if (!complete && !nonFinite) {
      const std::string id = attrs.id.value();
      Log::Warning("svg: path data error" + (id.empty() ? std::string() : " in '" + id + "'") +
                   ": drawn up to the error");
    }
    if (nonFinite) Fail("non-finite number in path data");
  } else if (name == "rect") {
    const float w = Length(el, "width", viewSize.x), h = Length(el, "height", viewSize.y);
    // The -1 marks a missing radius, which then takes the other one's value: rx="5" alone gives 5
    // for both. With neither present both stay at -1, and the maximum below turns them into 0,
    // meaning square corners.
    float rx = Length(el, "rx", viewSize.x, -1), ry = Length(el, "ry", viewSize.y, -1);
    if (rx < 0) rx = ry;
    if (ry < 0) ry = rx;
    out = RectContours(Length(el, "x", viewSize.x), Length(el, "y", viewSize.y), w, h, std::max(rx, 0.0f),
                       std::max(ry, 0.0f));
  } else if (name == "circle") {
    // A percentage radius refers to the normalised diagonal, since it belongs to neither axis.
    const float r = Length(el, "r", diag);
    out = EllipseContours(Length(el, "cx", viewSize.x), Length(el, "cy", viewSize.y), r, r);
  } else if (name == "ellipse") {
    float rx = Length(el, "rx", viewSize.x, -1), ry = Length(el, "ry", viewSize.y, -1);
    if (rx < 0) rx = ry;
    if (ry < 0) ry = rx;
    out = EllipseContours(Length(el, "cx", viewSize.x), Length(el, "cy", viewSize.y), rx, ry);
  } else if (name == "line") {
    // A line is an open polyline of two points.
    out = PolyContours({{Length(el, "x1", viewSize.x), Length(el, "y1", viewSize.y)},
                        {Length(el, "x2", viewSize.x), Length(el, "y2", viewSize.y)}},
                       false);
  } else if (name == "polyline" || name == "polygon") {
    NumberReader reader(attrs.points.value());
    std::vector<Vec2> points;
    while (true) {
      auto x = reader.Next();
      if (!x) break;
      auto y = reader.Next();
      if (!y) break;  // an odd number drops the last coordinate
      points.emplace_back(*x, *y);
      // Stops reading once the limit is passed, so that an oversized list does not grow any
      // further.
      if (points.size() > SvgLimits::MAX_PATH_POINTS) break;
    }
    if (reader.nonFinite) Fail("non-finite number in points");
    out = PolyContours(points, name == "polygon");
  } else {
    return false;
  }
  // Neighbouring segments share an end point, so a contour of four segments counts 4 * 3 + 1 = 13
  // points. ReadDeferredPaths uses the same formula, and the two have to agree for the limit to
  // mean the same in both kinds of pass.
  for (const BezierContour& c : out) pathPoints += c.segments.size() * 3 + 1;
  if (pathPoints > SvgLimits::MAX_PATH_POINTS)
    Fail("more than " + std::to_string(SvgLimits::MAX_PATH_POINTS) + " path points");
  return true;
}

// A null result means either that the element draws nothing or that something failed; the error
// string tells which. The first test also makes the remaining walk cheap after a failure.
VectorNodePtr Converter::Convert(const pugi::xml_node& el, const Style& parent, int depth) {
  if (!error.empty() || !WithinLimits(depth)) return nullptr;
  const CommonAttributes attrs(el);
  // Tested before the style is built: the subtree is dropped as a whole, without matching rules or
  // recording its ids.
  if (IsDisplayNone(attrs)) return nullptr;
  const Style style = ElementStyle(el, attrs, parent);
  if (!error.empty()) return nullptr;
  auto node = std::make_shared<VectorNode>();
  if (!ReadTransform(attrs, *node)) return nullptr;

  const std::string_view name = LocalName(el);
  if (name == "g" || name == "a" || name == "switch" || name == "svg") {
    // The root has depth 1 and its position is not applied. Nested svg elements are moved by
    // theirs, inside their own transform.
    if (name == "svg" && depth > 1)
      node->transform = node->transform * AffineTranslate({Length(el, "x", viewSize.x), Length(el, "y", viewSize.y)});
    ConvertChildren(el, style, depth, *node);
    if (!error.empty()) return nullptr;
  } else if (name == "use") {
    if (!ConvertUse(el, style, depth, *node)) return nullptr;
  } else if (!ConvertShape(el, attrs, name, style, *node)) {
    return nullptr;
  }
  // Ids inside a use copy are not recorded, so an id stands for the original element and not for
  // one of its copies.
  if (useStack.empty()) KeepId(attrs.id.value(), node);
  return node;
}

void Converter::KeepId(const char* id, const VectorNodePtr& node) {
  if (!*id) return;
  // A worker's scene is discarded with its run, so ids stored there would be lost. The list also
  // lets them be added later in document order.
  if (partOfGroup) foundIds.emplace_back(id, node);
  else scene.nodeIds.emplace(id, node);
}

// IndexTree has already checked the depth of the tree itself, but use references can nest deeper
// than the tree and are caught only here.
bool Converter::WithinLimits(int depth) {
  if (depth > SvgLimits::MAX_DEPTH) {
    Fail("nesting deeper than " + std::to_string(SvgLimits::MAX_DEPTH) + " levels");
    return false;
  }
  // Counts every element converted inside a copy. Nested references multiply: three levels with
  // ten uses each already give a thousand innermost copies from a few lines of text.
  if (!useStack.empty() && ++useCopies > SvgLimits::MAX_USE_COPIES) {
    Fail("use references expand to more than " + std::to_string(SvgLimits::MAX_USE_COPIES) + " copies");
    return false;
  }
  return true;
}

Style Converter::ElementStyle(const pugi::xml_node& el, const CommonAttributes& attrs, const Style& parent) {
  Style style = parent;
  // Opacity is not inherited as a property, so each element starts at 1 and is multiplied into the
  // ancestors' product only after its declarations have been applied. With a parent product of
  // 0.5, an attribute of 0.8 and an inline 0.4, the result is 0.5 * 0.4 = 0.2.
  style.ownOpacity = 1;
  ApplyStyle(el, attrs, style);
  style.opacity = parent.opacity * style.ownOpacity;
  return style;
}

bool Converter::ReadTransform(const CommonAttributes& attrs, VectorNode& node) {
  const pugi::xml_attribute& t = attrs.transform;
  if (!t) return true;
  bool nonFinite = false;
  // A transform that cannot be read leaves the node's default in place; only a non-finite number
  // stops the conversion.
  if (auto m = ParseTransform(t.value(), &nonFinite)) node.transform = *m;
  if (nonFinite) Fail("non-finite number in transform");
  return !nonFinite;
}

// Stops at the first error; the caller checks.
void Converter::ConvertChildren(const pugi::xml_node& el, const Style& style, int depth, VectorNode& node) {
  // The children of a large group (the game's colour and line groups) in runs on worker
  // threads; outside use copies only, where the counts are the document's own.
  if (defer && !partOfGroup && useStack.empty()) {
    std::vector<pugi::xml_node> drawn;
    // Collected with the same test as the sequential loop below, so both ways convert the same
    // children.
    for (const pugi::xml_node& child : el.children())
      if (child.type() == pugi::node_element && !DrawsNothingItself(LocalName(child))) drawn.push_back(child);
    if (drawn.size() >= PARALLEL_GROUP_CHILDREN) {
      ConvertChildrenInParallel(drawn, style, depth, node);
      return;
    }
  }
  for (const pugi::xml_node& child : el.children()) {
    if (child.type() != pugi::node_element || DrawsNothingItself(LocalName(child))) continue;
    if (auto c = Convert(child, style, depth + 1)) node.children.push_back(std::move(c));
    if (!error.empty()) return;
  }
}

void Converter::ConvertChildrenInParallel(const std::vector<pugi::xml_node>& children, const Style& style, int depth,
                                          VectorNode& node) {
  constexpr size_t CHILDREN_PER_RUN = 64;
  struct Run {
    VectorScene scene;
    std::unique_ptr<Converter> converter;
    std::vector<VectorNodePtr> nodes;
  };
  // Rounded up: 1100 children give 18 runs, 17 of 64 and a last one of 12.
  std::vector<Run> runs((children.size() + CHILDREN_PER_RUN - 1) / CHILDREN_PER_RUN);
  // Created before the workers start. Each converter refers to the scene inside its own run, so
  // the vector must not be resized from here on.
  for (Run& run : runs) run.converter = std::make_unique<Converter>(*this, run.scene);
  ParallelFor(runs.size(), WorkersFor(runs.size(), 4), [&](size_t r) {
    // A worker writes only to its own run and reads the shared index, style and child list, which
    // nobody changes meanwhile. That is why no locks are needed.
    Run& run = runs[r];
    const size_t end = std::min(children.size(), (r + 1) * CHILDREN_PER_RUN);
    for (size_t i = r * CHILDREN_PER_RUN; i < end && run.converter->error.empty(); ++i)
      if (auto c = run.converter->Convert(children[i], style, depth + 1)) run.nodes.push_back(std::move(c));
  });
  // Taken over in document order. A failure, or counts over a limit, could have come out
  // otherwise in order: the document is then read again in order.
  for (Run& run : runs) {
    Converter& part = *run.converter;
    if (!part.error.empty()) {
      RetryInOrder();
      return;
    }
    for (VectorNodePtr& c : run.nodes) node.children.push_back(std::move(c));
    // Goes straight to the scene: groups are split only by the document's main converter, never by
    // a worker's.
    for (const auto& [id, found] : part.foundIds) scene.nodeIds.emplace(id, found);
    deferred.insert(deferred.end(), std::make_move_iterator(part.deferred.begin()),
                    std::make_move_iterator(part.deferred.end()));
    // Each run counted from zero and compared only its own share with the limits, so the sums have
    // to be tested again after the loop.
    useCopies += part.useCopies;
    pathPoints += part.pathPoints;
    styleMatches += part.styleMatches;
  }
  if (useCopies > SvgLimits::MAX_USE_COPIES || pathPoints > SvgLimits::MAX_PATH_POINTS ||
      styleMatches > SvgLimits::MAX_STYLE_MATCHES)
    RetryInOrder();
}

// A copy of the referenced element (a symbol's children) under `node`; false when the
// reference draws nothing or fails.
bool Converter::ConvertUse(const pugi::xml_node& el, const Style& style, int depth, VectorNode& node) {
  std::string_view href = el.attribute("href").value();
  if (href.empty()) href = el.attribute("xlink:href").value();
  href = Trim(href);
  // A lone "#" is too short to name anything and is treated like an unknown id.
  auto it = href.size() > 1 && href[0] == '#' ? ids.find(href.substr(1)) : ids.end();
  if (it == ids.end()) return false;  // a dangling reference draws nothing
  const pugi::xml_node target = it->second;
  // A group with id "a" that holds a use of "#a" fails here: the first use puts the group on the
  // stack, and the copy inside it meets the same target again.
  if (std::find(useStack.begin(), useStack.end(), target) != useStack.end()) {
    Fail("use references form a cycle at '" + std::string(href) + "'");
    return false;
  }
  // The offset is the innermost part of the transform, so the element's own transform also acts on
  // it.
  node.transform = node.transform * AffineTranslate({Length(el, "x", viewSize.x), Length(el, "y", viewSize.y)});
  useStack.push_back(target);
  const std::string_view targetName = LocalName(target);
  if (targetName == "symbol") {
    // The symbol gets no node of its own, but its style still lies between that of the use element
    // and its children. This is the way a symbol's content gets drawn, as the normal walk skips
    // it.
    ConvertChildren(target, ElementStyle(target, CommonAttributes(target), style), depth, node);
  } else if (!DrawsNothingItself(targetName)) {
    if (auto c = Convert(target, style, depth + 1)) node.children.push_back(std::move(c));
  }
  // Also reached after an error, so pushes and pops stay paired.
  useStack.pop_back();
  return error.empty();
}

// The element's shape with its fill and stroke; false for an unknown element, an invisible
// one or an error.
bool Converter::ConvertShape(const pugi::xml_node& el, const CommonAttributes& attrs, std::string_view name,
                             const Style& style, VectorNode& node) {
  auto shape = std::make_shared<VectorShape>();
  // Gradients may need the shape's box, which requires the contours now. Such shapes are therefore
  // read during the walk even in a deferring pass.
  const bool needsBounds = style.fill.kind == Paint::Kind::Url || style.stroke.kind == Paint::Kind::Url;
  // Invisible paths are not deferred either: their data is still read at once, so errors in it are
  // noticed, and the shape is then dropped.
  if (defer && name == "path" && style.visible && !needsBounds) {
    deferred.push_back({shape, attrs.d.value()});
  } else {
    if (!ShapeContours(el, attrs, name, shape->contours)) return false;
    if (!error.empty() || !style.visible) return false;
  }
  const PointBounds bounds = needsBounds ? ContourBounds(shape->contours) : PointBounds();
  if (auto fill = MakeFill(style, bounds)) shape->fill = *fill;
  shape->pathProps.stroke = MakeStroke(style, bounds);
  // Resolving a gradient can fail on a non-finite number, which shows up only in the error string.
  if (!error.empty()) return false;
  node.shapes.push_back(std::move(shape));
  return true;
}

// The order of the steps is fixed: gradients, use references and rules need the complete index,
// and percentages need the viewport's size before the first element is converted.
bool Converter::Run(const pugi::xml_node& svgElement) {
  if (!IndexTree(svgElement)) return false;
  const std::optional<Rect> viewport = ReadViewport(svgElement);
  if (!viewport) return false;
  scene.viewport = *viewport;
  // An empty viewport keeps the default size, so percentages do not all collapse to zero.
  if (viewport->width > 0 && viewport->height > 0) viewSize = {viewport->width, viewport->height};

  Style style;
  scene.root = Convert(svgElement, style, 1);
  // A deferred path before the failing element might have failed first.
  if (!error.empty() && !deferred.empty()) retryInOrder = true;
  if (error.empty() && scene.root && !ReadDeferredPaths()) return false;
  if (!error.empty() || !scene.root) {
    scene.root = nullptr;
    if (error.empty()) error = "the svg element draws nothing (display none)";
    return false;
  }
  // Multiplied from the left, so the fitting acts after the root element's own transform.
  scene.root->transform = RootTransform(*viewport) * scene.root->transform;
  return true;
}

// The deferred paths' data, in parallel; their points count as they would in order.
bool Converter::ReadDeferredPaths() {
  constexpr size_t PATHS_PER_ITEM = 64;
  // Rounded up: 130 paths give 3 items, and none give 0.
  const size_t items = (deferred.size() + PATHS_PER_ITEM - 1) / PATHS_PER_ITEM;
  // Several workers may set it at once. The contours need no such care, as each path fills its own
  // shape.
  std::atomic<bool> faulty{false};
  ParallelFor(items, WorkersFor(items, 16), [&](size_t item) {
    const size_t end = std::min(deferred.size(), (item + 1) * PATHS_PER_ITEM);
    for (size_t i = item * PATHS_PER_ITEM; i < end; ++i) {
      bool nonFinite = false;
      if (!ParsePathData(deferred[i].d, deferred[i].shape->contours, nonFinite) || nonFinite) faulty = true;
    }
  });
  if (faulty) return RetryInOrder();
  // Summed on this thread after the workers have finished, so the counter itself need not be
  // atomic.
  for (const DeferredPath& path : deferred)
    for (const BezierContour& c : path.shape->contours) pathPoints += c.segments.size() * 3 + 1;
  if (pathPoints > SvgLimits::MAX_PATH_POINTS) return RetryInOrder();
  return true;
}

// Counts and measures first, without recursion, so that a hostile tree is refused before
// any work that grows with it; collects the ids and the style sheets on the way.
bool Converter::IndexTree(const pugi::xml_node& svgElement) {
  size_t elements = 0;
  // An explicit stack keeps deep nesting off the call stack. The depth travels with each node and
  // starts at 1 for the root, as in Run.
  std::vector<std::pair<pugi::xml_node, int>> stack{{svgElement, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (++elements > SvgLimits::MAX_ELEMENTS) {
      Fail("more than " + std::to_string(SvgLimits::MAX_ELEMENTS) + " elements");
      return false;
    }
    if (depth > SvgLimits::MAX_DEPTH) {
      Fail("nesting deeper than " + std::to_string(SvgLimits::MAX_DEPTH) + " levels");
      return false;
    }
    const std::string_view name = LocalName(node);
    // The key is a view into the document's memory, like the node handle beside it.
    if (const char* id = node.attribute("id").value(); *id) ids.emplace(id, node);
    if (name == "style") index->sheet.Add(node.text().get());
    for (const pugi::xml_node& child : node.children())
      if (child.type() == pugi::node_element) stack.emplace_back(child, depth + 1);
  }
  return true;
}

// The view box, or the width and height without one; nothing after an error.
std::optional<Rect> Converter::ReadViewport(const pugi::xml_node& svgElement) {
  bool nonFinite = false;
  NumberReader reader(svgElement.attribute("viewBox").value());
  // Every number found is collected, so a list with more or fewer than four is recognised as
  // invalid.
  std::vector<float> vb;
  while (auto v = reader.Next()) vb.push_back(*v);
  if (reader.nonFinite) nonFinite = true;
  // Read even when a view box takes precedence, so a non-finite size fails in either case.
  // Percentages are taken of 100, because the viewport is not known yet.
  const float width = Length(svgElement, "width", 100, 0), height = Length(svgElement, "height", 100, 0);
  Rect viewport{0, 0, width, height};
  // A view box with the wrong number of values or without a positive size is ignored in favour of
  // width and height.
  const bool hasViewBox = vb.size() == 4 && vb[2] > 0 && vb[3] > 0;
  if (hasViewBox) viewport = {vb[0], vb[1], vb[2], vb[3]};
  if (nonFinite) Fail("non-finite number in viewBox");
  if (!error.empty()) return std::nullopt;
  return viewport;
}

// The options' scale, and the view box fitted and centred in the options' window.
Mat3 Converter::RootTransform(const Rect& viewport) const {
  Mat3 rootTransform = AffineScale(Vec2(options.unitsPerViewBoxUnit > 0 ? options.unitsPerViewBoxUnit : 1.0f));
  if (options.windowWidth > 0 && options.windowHeight > 0 && viewport.width > 0 && viewport.height > 0) {
    // The smaller ratio lets the whole view box fit. A box of 200 by 100 in a window of 400 by 400
    // gives s = min(2, 4) = 2 and an offset of (0, 100), so the corner (200, 100) lands on (400,
    // 300).
    const float s = std::min(options.windowWidth / viewport.width, options.windowHeight / viewport.height);
    const Vec2 offset((options.windowWidth - viewport.width * s) * 0.5f,
                      (options.windowHeight - viewport.height * s) * 0.5f);
    // Read from right to left: the box's corner moves to the origin, is scaled, then centred, and
    // the options' scale comes last. Window sizes are therefore in units before that scale.
    rootTransform = rootTransform * AffineTranslate(offset) * AffineScale(Vec2(s)) *
                    AffineTranslate({-viewport.x, -viewport.y});
  }
  return rootTransform;
}

}  // namespace

// A refused document gives an empty scene with only its error set. The pugi document lives until
// the end of this function, which covers every view and node handle that the converters keep.
VectorScene ParseSvg(std::string_view svgText, const SvgParseOptions& options) {
  VectorScene scene;
  auto refuse = [&](std::string reason) {
    // Clears whatever a failed pass has already put into the scene, so that no partial drawing
    // gets out.
    scene = VectorScene();
    scene.error = std::move(reason);
    Log::Warning("svg: refused: " + scene.error);
    return scene;
  };
  pugi::xml_document doc;
  // No DTD processing: entities other than the five predefined ones stay unexpanded.
  const unsigned flags = pugi::parse_default & ~pugi::parse_doctype;
  const pugi::xml_parse_result parsed = doc.load_buffer(svgText.data(), svgText.size(), flags, pugi::encoding_utf8);
  if (!parsed) {
    return refuse(std::string("not well-formed XML: ") + parsed.description() + " at offset " +
                  std::to_string(parsed.offset));
  }
  const pugi::xml_node svgElement = doc.document_element();
  if (!svgElement || LocalName(svgElement) != "svg") return refuse("not an SVG document (root element is not svg)");
  Converter converter(options, scene, options.parallel);
  if (converter.Run(svgElement)) return scene;
  // Without the retry mark the error is final. With it, the stored text is only a placeholder, and
  // the second pass produces the message that is reported.
  if (!converter.retryInOrder) return refuse(converter.error);
  // The first pass may have left a viewport, ids and nodes behind. The second starts from an empty
  // scene and a new converter, since counters and errors carry over within one.
  scene = VectorScene();
  Converter inOrder(options, scene, false);
  if (!inOrder.Run(svgElement)) return refuse(inOrder.error);
  return scene;
}

}  // namespace platform
