#pragma once
// Shapes to triangles: curve flattening under four limits, GLU fill triangulation,
// stroke bands, or Clipper stroke offsetting for translucent strokes.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/vector/VectorScene.h"

namespace platform {

/// Curve-flattening limits. Distances are in view-box units (after the node transforms);
/// a limit set to NO_LIMIT is off. Each segment is split into equal parameter steps, as many
/// as the step distance and the chord deviation need (the deviation is guaranteed by the
/// cubic flatness bound, not sampled); pieces whose tangent turns more than the angle limit
/// are halved until it holds, tested every half sampling step.
struct TessellationOptions {
  static constexpr float NO_LIMIT = std::numeric_limits<float>::max();
  float stepDistance = NO_LIMIT;          ///< longest straight piece
  float maxCordDeviation = NO_LIMIT;      ///< largest distance between curve and chord
  float maxTanAngleDeviation = NO_LIMIT;  ///< largest angle between curve tangent and chord, radians
  float samplingStepSize = 0.1f;          ///< fraction of a segment between angle tests, (0, 1]

  /// no step limit, chord 0.6, no angle limit, sampling 0.25 (labels, thumbnails).
  static TessellationOptions Low() { return {NO_LIMIT, 0.6f, NO_LIMIT, 0.25f}; }
  /// no step limit, chord 0.2, no angle limit, sampling 0.1 (replay).
  static TessellationOptions Normal() { return {NO_LIMIT, 0.2f, NO_LIMIT, 0.1f}; }
  /// no step limit, chord 0.05, no angle limit, sampling 0.05 (regions, line art, share).
  static TessellationOptions High() { return {NO_LIMIT, 0.05f, NO_LIMIT, 0.05f}; }
};

/// Triangles of one fill or one stroke of one shape.
struct VectorGeometry {
  std::vector<Vec2> vertices;     ///< the shape's own coordinates (apply worldTransform)
  std::vector<uint32_t> indices;  ///< three per triangle, counter-clockwise not guaranteed
  Color color;                    ///< solid colour; white for a gradient (the texture colours it)
  /// Gradient fills only, one per vertex: the vertex's place in the geometry's bounding box
  /// in the shape's own coordinates (u along x, v along y, both 0..1); empty otherwise.
  std::vector<Vec2> uvs;
  std::shared_ptr<const GradientFill> gradient;  ///< gradient fills only
  Mat3 worldTransform{1.0f};                     ///< the product of the node transforms from the root down
};

/// Tessellates every shape under `root` depth first (a node's shapes, then its children):
/// per shape its fill geometry (if any), then its stroke geometry (if any). Degenerate
/// shapes (no area, no length, one point) give no geometry. A segment gives at most 1024
/// pieces, and one call flattens at most 2M points: past that the remaining shapes are
/// skipped (logged once). Safe to call from several threads at once while nobody edits
/// the scene (each thread keeps its own GLU tessellator). Strokes with the stroke's caps and
/// joins, a miter beyond the miter limit bevelled: opaque ones as bands along the lines (a
/// quad per piece; places may be covered twice), translucent ones as Clipper offset outlines
/// (each place once).
std::vector<VectorGeometry> TessellateScene(const VectorNode& root, const TessellationOptions& options);

/// Flattens one contour to a polyline in the contour's coordinates; `toleranceScale`
/// divides the distance limits (the node's largest scale). A closed contour does not repeat
/// its first point at the end.
std::vector<Vec2> FlattenContour(const BezierContour& contour, const TessellationOptions& options,
                                 float toleranceScale = 1.0f);

}  // namespace platform
