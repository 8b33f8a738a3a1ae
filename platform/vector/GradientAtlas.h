#pragma once
// A whole drawing as one textured mesh: gradient pictures sized to the pixels they cover,
// packed into one texture beside a white texel that solid fills sample.
#include <vector>

#include "platform/vector/VectorMesh.h"
#include "platform/vector/VectorSprite.h"

namespace platform {

/// FillMesh's mesh with uvs into `texture`. `texture` is empty (and every uv zero) when no
/// geometry has a gradient: the mesh then draws untextured as it is.
struct AtlasMesh {
  VectorMesh mesh;
  RgbaImage texture;
};

/// The geometry in order as one mesh (as FillMesh(geometry, svgUnitsPerWorldUnit, flipY)) whose
/// gradient geometry samples its own picture in one shared texture. `pixelsPerUnit` is the
/// drawing's scale in output pixels per view-box unit, and sizes the pictures:
/// - a linear gradient is a one-row ramp along its direction over the parameter range the
///   geometry spans, two texels per output pixel (at most MAX_RAMP_TEXELS); its vertices carry
///   their parameter, which is exact for a linear gradient between texels;
/// - a radial gradient is a picture of the geometry's bounding box, a texel per output pixel
///   and at most `maxResolution` texels a side.
/// Every picture has a border of copied edge texels, so filtering never reaches a neighbour.
/// A texture taller than MAX_ATLAS_ROWS is avoided by halving the scale (logged when even the
/// smallest pictures do not fit: the gradients then draw in their first stop's colour).
AtlasMesh BuildAtlasMesh(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, bool flipY,
                         float pixelsPerUnit, int maxResolution = 128);

inline constexpr int MAX_RAMP_TEXELS = 1022;
inline constexpr int MAX_ATLAS_ROWS = 4096;

}  // namespace platform
