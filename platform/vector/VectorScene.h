#pragma once
// The scene graph an SVG document turns into: nodes with shapes, children and a transform;
// shapes with a fill, path properties and contours of cubic Bézier segments.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

/// One cubic Bézier piece from p0 to p3 with control points p1, p2, in the coordinates of
/// the node that holds the shape (view-box units before that node's transform).
struct BezierSegment {
  Vec2 p0, p1, p2, p3;
};

/// A connected run of segments; segment i ends where segment i + 1 starts.
///
/// How segments are counted (the game's "flat region" test reads segments.size() of the
/// first contour, so this is a contract):
/// - every drawn piece of a path command is one segment: one per L/H/V/C/S/Q/T, with
///   quadratics raised to cubics and lines stored as cubics with control points on the line;
/// - an elliptical arc A is split into pieces of at most a quarter turn, one segment each
///   (1 to 4); an arc with equal end points draws nothing and adds none, a zero radius gives
///   one straight segment;
/// - Z (or a closed basic shape) sets `closed` and adds one straight closing segment from the
///   current point back to the start when the two differ; when the last piece already ends on
///   the start point no zero-length closing segment is added;
/// - an M alone (or M followed directly by another M or Z) gives an empty contour, kept;
/// - rect: 4 segments, plus 4 corner arcs when rounded (sides of zero length dropped);
///   circle and ellipse: 4; line: 1; polyline: points - 1; polygon: points - 1 plus closing.
struct BezierContour {
  std::vector<BezierSegment> segments;
  bool closed = false;
};

enum class FillRule { NonZero, EvenOdd };
enum class GradientKind { Linear, Radial };
enum class SpreadMode { Pad, Reflect, Repeat };

struct GradientStop {
  float offset = 0;  ///< 0..1, never decreasing along the list
  Color color;       ///< stop-color with stop-opacity, fill-opacity and opacity in alpha
};

/// A gradient resolved for one shape: its geometry lives in "gradient space", which
/// `transform` maps into the shape's own coordinates (bounding-box units and
/// gradientTransform already folded in).
struct GradientFill {
  GradientKind kind = GradientKind::Linear;
  SpreadMode spread = SpreadMode::Pad;
  std::vector<GradientStop> stops;  ///< at least two
  Vec2 start{0, 0}, end{1, 0};      ///< linear: t = 0 at start, 1 at end
  Vec2 center{0.5f, 0.5f};          ///< radial: t = 1 on the circle (center, radius)
  Vec2 focus{0.5f, 0.5f};           ///< radial: t = 0 here
  float radius = 0.5f;
  Mat3 transform{1.0f};

  /// Colour at a point in the shape's own coordinates.
  Color Evaluate(Vec2 shapePoint) const;
  /// Colour at a point of gradient space (before `transform`).
  Color EvaluateInGradientSpace(Vec2 q) const;
  /// The gradient's parameter at a point of gradient space, before the spread method.
  float ParameterAt(Vec2 q) const;
  /// Colour at parameter `t` (the spread method applied first).
  Color ColorAt(float t) const;
};

enum class FillKind { None, Solid, Gradient };

/// A shape's fill. Replacing a fill is plain assignment; gradients are shared, read-only.
struct VectorFill {
  FillKind kind = FillKind::None;
  Color color;                                   ///< Solid: the colour, fill-opacity and opacity included in alpha
  std::shared_ptr<const GradientFill> gradient;  ///< Gradient only
  FillRule rule = FillRule::NonZero;

  static VectorFill Solid(Color c, FillRule r = FillRule::NonZero) { return {FillKind::Solid, c, nullptr, r}; }
  static VectorFill Gradient(std::shared_ptr<const GradientFill> g, FillRule r = FillRule::NonZero) {
    return {FillKind::Gradient, {}, std::move(g), r};
  }
  bool IsSolid() const { return kind == FillKind::Solid; }
  bool IsGradient() const { return kind == FillKind::Gradient && gradient != nullptr; }
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

/// A stroke in the shape's own units.
struct VectorStroke {
  Color color;                 ///< stroke-opacity and opacity included in alpha
  float halfThickness = 0.5f;  ///< half of stroke-width
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  float miterLimit = 4;  ///< as in SVG: ratio of miter length to stroke width
};

struct PathProperties {
  std::optional<VectorStroke> stroke;  ///< empty: no stroke
};

/// One drawable element. Shared between the scene and whoever collects shapes, so an edit
/// (a replaced fill, a thinner stroke) is seen by every holder.
struct VectorShape {
  VectorFill fill;
  PathProperties pathProps;
  std::vector<BezierContour> contours;
};
using VectorShapePtr = std::shared_ptr<VectorShape>;

struct VectorNode;
using VectorNodePtr = std::shared_ptr<VectorNode>;

/// A node of the scene graph. The transform maps the node's coordinates into its parent's.
struct VectorNode {
  std::vector<VectorShapePtr> shapes;
  std::vector<VectorNodePtr> children;
  Mat3 transform{1.0f};

  /// A root holding only `shape`, with `transform` as its transform.
  static VectorNodePtr Single(VectorShapePtr shape, const Mat3& transform);
};

/// What ParseSvg returns. On failure `root` is null and `error` says why.
struct VectorScene {
  /// The `svg` element; its children are the top-level drawn elements in document order
  /// (defs, gradients, title, desc, metadata, style and symbol make no node).
  VectorNodePtr root;
  /// The view box (x, y, width, height); without one, (0, 0, width, height) of the svg.
  Rect viewport;
  /// Element ids to the nodes made from them (first element wins on duplicates).
  std::unordered_map<std::string, VectorNodePtr> nodeIds;
  std::string error;

  bool Ok() const { return root != nullptr; }
};

}  // namespace platform
