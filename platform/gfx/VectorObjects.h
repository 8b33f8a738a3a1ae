#pragma once
// Scene objects drawing a whole vector scene, one renderer per fill and stroke.
#include <string>
#include <vector>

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
