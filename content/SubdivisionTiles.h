#pragma once
// The tilings the subdivision cuts a region with: Voronoi cells, low-poly triangles and
// flowing bands. Neighbouring tiles share their edges point for point, so pieces cut from one
// region meet without gaps.
#include "content/Geometry.h"
#include "content/Rng.h"
#include "content/Subdivision.h"

namespace content {

struct TileBounds {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};

/// Tiles of about `cellArea` square units covering `bounds`. `angle` (radians) is the
/// direction the bands run in; the other styles ignore it.
Polygons SubdivisionTiles(SubdivisionStyle style, Rng& rng, const TileBounds& bounds, double cellArea, double angle);

}  // namespace content
