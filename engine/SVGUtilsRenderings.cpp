/*
 * Draws artwork shapes as plain mesh objects without colliders or fill logic. The single-shape
 * functions settle the fill, tessellate the shape with it and hand both to CreateShapeObject,
 * which picks the material and attaches the mesh. They change the fill in the shape they are
 * given, so the caller's scene is altered. Each call for one shape returns a new object even when
 * nothing is drawn.
 */
#include "core/Utils.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/gfx/Gfx.h"
#include "platform/vector/Vector.h"

namespace SVGUtils {

using namespace platform;

namespace {
// An empty material is replaced by a new one on each call, so such objects do not share it.
MaterialPtr OrPlain(const MaterialPtr& material, const char* name) {
  return material ? material : std::make_shared<Material>(name);
}

GameObject* EmptyObject(GameObject* imageParent) {
  GameObject* go = GameObject::Create("shape", imageParent);
  // Attached without the parent's scale or rotation, at its origin.
  go->GetTransform().SetLocalScale({1, 1, 1});
  // This is the identity rotation, with w first.
  go->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  go->GetTransform().SetLocalPosition({0, 0, 0});
  // The layer is copied from the parent, so the shape is on the same layer as the rest of the
  // picture.
  if (imageParent) go->layer = imageParent->layer;
  return go;
}

std::vector<VectorGeometry> Tessellate(const VectorShapePtr& shape, const Mat3& matrx,
                                       const TessellationOptions& options) {
  return TessellateScene(*VectorNode::Single(shape, matrx), options);
}
}  // namespace

GameObject* CreateShapeObject(GameObject* imageParent, const VectorFill& drawnFill,
                              const std::vector<VectorGeometry>& geometry, const ShapeMaterials& materials) {
  GameObject* go = EmptyObject(imageParent);
  const bool marker = drawnFill.IsSolid() && ColorsEqual(drawnFill.color, MAGENTA);
  // The object is returned without a renderer here, which keeps one object per shape.
  if (marker || (!drawnFill.IsSolid() && !drawnFill.IsGradient()) || geometry.empty()) return go;
  auto* renderer = go->AddComponent<MeshRenderer>();
  if (drawnFill.IsSolid()) {
    renderer->SetSharedMaterial(OrPlain(materials.svgMat, "svgMat"));
  } else {
    renderer->SetSharedMaterial(OrPlain(materials.svgGradientMaterial, "svgGradientMaterial"));
    const VectorSprite sprite = BuildSprite(geometry, 100.0f, {0.5f, 0.5f}, 128, true);
    // The picture is set on this renderer's own copy; on the shared material, each new gradient
    // would replace the picture of those before it.
    renderer->GetMaterial()->SetMainTexture(TextureFrom(sprite.texture));
  }
  renderer->SetMesh(MeshFrom(FillMesh(geometry, 100.0f, false)));
  return go;
}

GameObject* CreateSingleGradientShape(GameObject* imageParent, const VectorShapePtr& currentShape, const Mat3& matrx,
                                      const TessellationOptions& options, bool isSpecial,
                                      const ShapeMaterials& materials) {
  if (!currentShape) return EmptyObject(imageParent);
  // This is a copy, so it still holds the original fill after the cover replaces it.
  const VectorFill noted = currentShape->fill;
  if (isSpecial) currentShape->fill = VectorFill::Solid(Color::White(), noted.rule);
  // A special gradient shape was replaced by the cover, yet is not drawn: the noted fill decides.
  const bool solid = noted.IsSolid();
  const bool gradient = !solid && currentShape->fill.IsGradient();
  if (!solid && !gradient) return EmptyObject(imageParent);
  // The noted colour is tested because a special marker's fill is already white here and would
  // otherwise be drawn.
  if (solid && ColorsEqual(noted.color, MAGENTA)) return EmptyObject(imageParent);
  // Tessellation comes after the fill is settled, so geometry and material agree.
  return CreateShapeObject(imageParent, currentShape->fill, Tessellate(currentShape, matrx, options), materials);
}

void CreateGradientShape(GameObject* imageParent, const std::vector<VectorShapePtr>& Currentlines, const Mat3& matrx,
                         const TessellationOptions& options, bool isSpecial, const ShapeMaterials& materials) {
  // A null entry still yields an empty object, so the new objects match the list one for one.
  for (const VectorShapePtr& shape : Currentlines)
    CreateSingleGradientShape(imageParent, shape, matrx, options, isSpecial, materials);
}

GameObject* CreateFreestyletShape(GameObject* imageParent, const VectorShapePtr& currentShape,
                                  const std::string& freestyleColor, const Mat3& matrx,
                                  const TessellationOptions& options, const ShapeMaterials& materials) {
  const Color color = SVG::Utils::GetColorFromHex("#" + freestyleColor);
  if (!currentShape) return EmptyObject(imageParent);
  // The fill rule is kept because it decides which enclosed parts are holes.
  currentShape->fill = VectorFill::Solid(color, currentShape->fill.rule);
  if (ColorsEqual(color, MAGENTA)) return EmptyObject(imageParent);
  return CreateShapeObject(imageParent, currentShape->fill, Tessellate(currentShape, matrx, options), materials);
}

}  // namespace SVGUtils
