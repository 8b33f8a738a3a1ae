#pragma once
// Meshes, textures and sprites from the vector facility's plain data.
#include "platform/core/Mesh.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"
#include "platform/vector/VectorMesh.h"
#include "platform/vector/VectorSprite.h"

namespace platform {

/// Replaces the content of `mesh` with the arrays of `source`; texture coordinates that are
/// all (0, 0) are left out, as a mesh reads them so without them.
void FillMeshFrom(Mesh& mesh, const VectorMesh& source);
MeshPtr MeshFrom(const VectorMesh& source);
/// The same, taking over the arrays of `source` instead of copying them.
MeshPtr MeshFrom(VectorMesh&& source);
/// The picture as a texture (row 0 of the image is v = 0); nullptr for an empty image.
TexturePtr TextureFrom(const RgbaImage& image);
/// A sprite drawing the vector sprite's triangles with its gradient texture (if any);
/// the sprite rectangle is the view-box rectangle scaled by `pixelsPerUnit` ÷ `svgUnitsPerWorldUnit`.
SpritePtr SpriteFrom(const VectorSprite& source, float svgUnitsPerWorldUnit = 100.0f, float pixelsPerUnit = 100.0f);

}  // namespace platform
