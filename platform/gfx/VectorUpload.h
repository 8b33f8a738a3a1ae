#pragma once
// Meshes, textures and sprites from the vector facility's plain data.
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"
#include "platform/vector/VectorMesh.h"
#include "platform/vector/VectorSprite.h"

namespace platform {

/// Replaces the content of `mesh` with the arrays of `source`.
void FillMeshFrom(Mesh& mesh, const VectorMesh& source);
MeshPtr MeshFrom(const VectorMesh& source);
/// The picture as a texture (row 0 of the image is v = 0); nullptr for an empty image.
TexturePtr TextureFrom(const RgbaImage& image);
/// A sprite drawing the vector sprite's triangles with its gradient texture (if any);
/// the sprite rectangle is the view-box rectangle scaled by `pixelsPerUnit` ÷ `svgUnitsPerWorldUnit`.
SpritePtr SpriteFrom(const VectorSprite& source, float svgUnitsPerWorldUnit = 100.0f, float pixelsPerUnit = 100.0f);

}  // namespace platform

#include "platform/core/GameObject.h"
#include "platform/gfx/Material.h"
#include "platform/vector/Tessellation.h"
#include "platform/vector/VectorScene.h"

namespace platform {

/// Builds one child object with a MeshRenderer per fill and stroke of `scene` under a new
/// object named `name` (in `parent`, or a root): 100 view-box units per world unit, y up,
/// the view box centred on the parent's origin, later shapes on top. Solid geometry draws
/// with `material`'s copy tinted by nothing; gradient geometry gets a copy of it with the
/// gradient picture (`gradientResolution` pixels square) as "_MainTex". Returns nullptr
/// (logged) for a scene that did not parse.
GameObject* BuildVectorObjects(const VectorScene& scene, const TessellationOptions& options, MaterialPtr material,
                               const std::string& name = "svg", GameObject* parent = nullptr,
                               int gradientResolution = 128);
/// The same from geometry tessellated beforehand (TessellateForDrawing) and the scene's view box.
GameObject* BuildVectorObjects(const std::vector<VectorGeometry>& geometry, const Rect& viewBox, MaterialPtr material,
                               const std::string& name = "svg", GameObject* parent = nullptr,
                               int gradientResolution = 128);
/// Every fill and stroke of `root` in drawing order, as TessellateScene gives them, worked
/// out on several threads. Needs neither GL nor the engine, so it can run beside start-up.
std::vector<VectorGeometry> TessellateForDrawing(const VectorNode& root, const TessellationOptions& options);

}  // namespace platform
