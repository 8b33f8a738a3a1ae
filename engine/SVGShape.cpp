/*
 * Builds the regions of the colouring scene and fills them as the pointer passes over or taps
 * them. Each Create method places the object, notes the target colour before blanking the shape's
 * fill, builds the mesh and only then the collider, which is made from that mesh. A painting press
 * goes from OnPointerOverCollider through FillIn to FillShape, while a release only reports wrong
 * or repeated taps. The palette list, the selected colour, the done flags and the current stroke
 * are shared through SVGManager.
 */
#include "engine/SVGShape.h"

#include <algorithm>
#include <string>

#include "engine/NumbersManager.h"
#include "engine/SVGManager.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {
// A new colour is appended, so ids follow the order of first appearance and earlier ids stay
// valid. With two colours listed, a third one gets id 2.
int PaletteIndex(std::vector<Color>& colorsList, const Color& c) {
  auto it = std::find(colorsList.begin(), colorsList.end(), c);
  if (it != colorsList.end()) return static_cast<int>(it - colorsList.begin());
  colorsList.push_back(c);
  return static_cast<int>(colorsList.size()) - 1;
}

void SetGradientTexture(Material* material, const std::vector<VectorGeometry>& geometry) {
  if (!material) return;
  const VectorSprite sprite = BuildSprite(geometry, SVG_UNITS_PER_WORLD_UNIT, {0.5f, 0.5f}, 128, true);
  material->SetMainTexture(TextureFrom(sprite.texture));
}
}  // namespace

// Runs before the rest of a Create method, since the object's name and later bookkeeping use the
// id. The local position and scale are reset so the mesh coordinates count from the parent's
// origin.
void SVGShape::Place(int id, GameObject* parent) {
  GameObject& go = GetGameObject();
  go.SetParent(parent, false);
  go.GetTransform().SetLocalPosition({0, 0, 0});
  go.GetTransform().SetLocalScale({1, 1, 1});
  shapeID = id;
}

void SVGShape::BuildMesh(const VectorShapePtr& baseShape, const Mat3& baseTransform, const MaterialPtr& material,
                         bool gradientSprite) {
  sceneGraph = VectorNode::Single(baseShape, baseTransform);
  auto* renderer = GetGameObject().AddComponent<MeshRenderer>();
  myMeshRenderer = renderer;
  renderer->SetSharedMaterial(material ? material : std::make_shared<Material>("region"));
  std::vector<VectorGeometry> geometry;
  // Geometry already held by the manager is used when there is some; otherwise the shape is
  // tessellated here.
  if (!SVGManager::Instance()->TakeTessellation(*baseShape, geometry))
    geometry = TessellateScene(*sceneGraph, SVGUtils::GetHighTesselationOptions());
  // The picture goes on the renderer's own material, not on the one passed in, which other
  // gradient regions use too.
  if (gradientSprite) SetGradientTexture(renderer->GetMaterial(), geometry);
  renderer->SetMesh(MeshFrom(FillMesh(geometry, SVG_UNITS_PER_WORLD_UNIT, false)));
  // Every region draws with its own copy of the material, so tints are per region.
  renderer->GetMaterial();
}

// Needs the mesh from BuildMesh. The check comes last because it may remove the collider or mirror
// the object.
void SVGShape::AddCollider() {
  auto* c = GetGameObject().AddComponent<MeshCollider>();
  c->SetSharedMesh(myMeshRenderer ? myMeshRenderer->GetMesh() : nullptr);
  collider = c;
  CheckMeshCollider();
}

void SVGShape::CreateNewScene(const VectorShapePtr& baseShape, const Mat3& baseTransform, int id, bool isColored,
                              GameObject* parent) {
  SVGManager* manager = SVGManager::Instance();
  Place(id, parent);
  // Taken before the fill changes; a flat region is drawn but gets no palette entry, collider or
  // delayed fill.
  flat = SVGUtils::IsFlat(*baseShape);
  if (!flat && baseShape->fill.IsSolid()) {
    baseColor = baseShape->fill.color;
    if (!SVGUtils::IsNonPaletteColor(baseColor)) {
      baseColorID = PaletteIndex(manager->colorsList, baseColor);
      // The shape is blanked in place, so its colour had to be read first. White leaves a later
      // tint unchanged, while a saved region keeps its own fill and needs no tint.
      if (!isColored) baseShape->fill = VectorFill::Solid(Color::White(), baseShape->fill.rule);
    }
  }
  GetGameObject().SetName("shape_" + std::to_string(id) + "_c" + std::to_string(baseColorID));
  BuildMesh(baseShape, baseTransform, manager->svgMat, false);
  sceneGraph = nullptr;  // a solid fill is a tint of the mesh
  if (flat) return;
  using SVGUtils::ColorsEqual;
  // A shape whose fill is not solid still has the transparent baseColor here, so it takes the
  // delayed branch as well. That fill comes one second later, after this method has returned.
  if (!ColorsEqual(baseColor, Color::Black()) && !ColorsEqual(baseColor, Color::White()) &&
      !ColorsEqual(baseColor, Color::Clear())) {
    AddCollider();
  } else {
    // Regions without a palette colour fill themselves.
    Invoke([this] { FillShape(); }, 1.0f);
  }
}

void SVGShape::CreateNewGradientScene(const VectorShapePtr& baseShape, const Mat3& baseTransform, int id,
                                      bool isColored, GameObject* parent) {
  SVGManager* manager = SVGManager::Instance();
  Place(id, parent);
  flat = SVGUtils::IsFlat(*baseShape);
  gradientdFill = nullptr;
  if (!flat && baseShape->fill.IsGradient()) {
    // The gradient is kept aside before the fill is blanked, so that FillShape can put it back.
    gradientdFill = baseShape->fill.gradient;
    Color sum{0, 0, 0, 0};
    for (const GradientStop& stop : gradientdFill->stops) {
      sum.r += stop.color.r;
      sum.g += stop.color.g;
      sum.b += stop.color.b;
      sum.a += stop.color.a;
    }
    const float n = static_cast<float>(std::max<size_t>(1, gradientdFill->stops.size()));
    // The palette shows a gradient as the plain average of its stops, without regard to their
    // positions: red (1, 0, 0, 1) and blue (0, 0, 1, 1) give (0.5, 0, 0.5, 1). A gradient without
    // stops divides zero by one and stays transparent.
    baseColor = Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n);
    // The average is looked up like any solid colour, so a gradient region can share its id with
    // solid regions.
    baseColorID = PaletteIndex(manager->colorsList, baseColor);
    if (!isColored) baseShape->fill = VectorFill::Solid(Color::White(), baseShape->fill.rule);
  }
  GetGameObject().SetName("shape_" + std::to_string(id) + "_c" + std::to_string(baseColorID));
  // A blanked region has a solid white fill by now, so just the saved ones get a gradient picture
  // at this stage.
  BuildMesh(baseShape, baseTransform, manager->svgGradientMat, isColored && baseShape->fill.IsGradient());
  if (!gradientdFill) sceneGraph = nullptr;  // only a gradient is tessellated again, when filled
  if (!flat) AddCollider();
}

void SVGShape::CreateFreestyleScene(const VectorShapePtr& baseShape, const Mat3& baseTransform, int id, bool isColored,
                                    GameObject* parent) {
  baseColor = Color::Clear();
  Place(id, parent);
  flat = SVGUtils::IsFlat(*baseShape);
  // A saved colour is shown through the tint over a white mesh, so that painting the region
  // again shows the new colour itself rather than its product with the old one.
  if (!flat && isColored && baseShape->fill.IsSolid()) startColor = baseShape->fill.color;
  // The saved colour must be read before this line overwrites it.
  if (!flat) baseShape->fill = VectorFill::Solid(Color::White(), baseShape->fill.rule);
  GetGameObject().SetName("shape_" + std::to_string(id));
  BuildMesh(baseShape, baseTransform, SVGManager::Instance()->svgMat, false);
  sceneGraph = nullptr;  // painted through the tint
  // The tint needs the renderer that BuildMesh adds; earlier the call would do nothing.
  if (!flat && isColored) SetColor(startColor);
  if (!flat) AddCollider();
}

// Aims a cast from the camera at the mesh's first vertex and tests it against this region's
// triangles alone. A region that is reached stays as it is.
void SVGShape::CheckMeshCollider() {
  const MeshPtr mesh = myMeshRenderer ? myMeshRenderer->GetMesh() : nullptr;
  if (!mesh || mesh->VertexCount() == 0) {
    // Nothing to hit: an empty region has no collider worth keeping.
    if (MeshCollider* c = collider.Get()) Object::Destroy(c);
    collider = nullptr;
    return;
  }
  realPos = mesh->Vertices()[0];
  SVGManager* manager = SVGManager::Instance();
  Camera* camera = manager->MainCamera ? manager->MainCamera.Get() : Camera::Main();
  // Without a camera the cast starts ten units in front of the origin.
  const Vec3 from = camera ? camera->GetTransform().Position() : Vec3(0, 0, -10);
  const Vec3 to = GetTransform().TransformPoint(realPos);
  // The sphere cast reaches the region's collider when it touches one of its triangles
  // within the distance; asking only those triangles spares a scene-wide query per region.
  const float length = glm::length(to - from);
  // A zero length would make the division below meaningless, so such a region goes straight to the
  // mirroring.
  if (const MeshCollider* own = collider.Get(); own && length > 0) {
    const Vec3 direction = (to - from) / length;
    // The sphere has radius 0.4 and one triangle touched within 12 units is enough. A first
    // contact at 11.5 passes, one at 12.5 does not count.
    const bool reached = own->AnyWorldTriangle([&](const Triangle& t) {
      const auto hit = SphereCastTriangle(from, 0.4f, direction, t);
      return hit && *hit <= 12.0f;
    });
    if (reached) return;
  }
  Log::Warning("Broken collider||" + GetGameObject().Name());
  // Only depth is negated, so the region keeps its x and y place in the picture.
  GetTransform().SetLocalScale({1, 1, -1});
}

void SVGShape::Highlight() { SetColor(SVGManager::Instance()->gray); }
void SVGShape::Unhighlight() { SetColor(Color::White()); }

void SVGShape::ClearColor() {
  baseColor = Color::Clear();
  SetColor(Color::White());
}

// Does nothing until BuildMesh has added a renderer. It works on the region's own material, so
// neighbours keep their tints.
void SVGShape::SetColor(Color _newColor) {
  if (MeshRenderer* r = myMeshRenderer.Get())
    if (Material* m = r->GetMaterial()) m->SetColor(_newColor);
}

Color SVGShape::Tint() const {
  MeshRenderer* r = myMeshRenderer.Get();
  Material* m = r ? r->GetMaterial() : nullptr;
  return m ? m->GetColor() : Color::White();
}

// The return value tells the pointer handler whether to mark the stroke as filled, so a refusal
// must leave the region unchanged.
bool SVGShape::FillIn() {
  SVGManager* manager = SVGManager::Instance();
  if (manager->Mode() == eState::Freestyle) {
    // Holding the pointer over a region calls this every frame; an equal colour ends here and is
    // not recorded again.
    if (SVGUtils::ColorsEqual(baseColor, manager->freestyleColor)) return false;
    baseColor = manager->freestyleColor;
    SetColor(baseColor);
    manager->AddColoredShapeID(shapeID);
    return true;
  }
  // An id outside scObjects has no done flag to consult, so the region is refused.
  if (shapeID < 0 || static_cast<size_t>(shapeID) >= manager->scObjects.size()) return false;
  if (manager->scObjects[static_cast<size_t>(shapeID)].done) return false;
  if (baseColorID != manager->currentColor) return false;
  FillShape();
  return true;
}

// Also called by the timer for regions without a palette colour, so it does not check the selected
// colour itself.
void SVGShape::FillShape() {
  SVGManager* manager = SVGManager::Instance();
  // In a special artwork the region is hidden instead of coloured.
  if (manager->isSpecial) {
    GetGameObject().SetActive(false);
  } else if (gradientdFill && sceneGraph && !sceneGraph->shapes.empty()) {
    const VectorShapePtr& shape = sceneGraph->shapes[0];
    // The blanked shape gets its gradient back with its current fill rule, then is tessellated
    // again because both the picture and the mesh must come from the gradient fill.
    shape->fill = VectorFill::Gradient(gradientdFill, shape->fill.rule);
    const auto geometry = TessellateScene(*sceneGraph, SVGUtils::GetHighTesselationOptions());
    if (MeshRenderer* r = myMeshRenderer.Get()) {
      SetGradientTexture(r->GetMaterial(), geometry);
      // The existing mesh object is refilled, not replaced.
      if (r->GetMesh()) FillMeshFrom(*r->GetMesh(), FillMesh(geometry, SVG_UNITS_PER_WORLD_UNIT, false));
    }
    // The gradient shows its own colours: no highlight tint left over it.
    SetColor(Color::White());
  } else {
    SetColor(baseColor);
  }
  // The flag is set before CheckColorComplete runs, so that call already finds this region done.
  // Ids outside the list are skipped here, though the calls below still receive them.
  if (shapeID >= 0 && static_cast<size_t>(shapeID) < manager->scObjects.size())
    manager->scObjects[static_cast<size_t>(shapeID)].done = true;
  manager->AddColoredShapeID(shapeID);
  NumbersManager::Instance()->DestroyNumber(shapeID);
  manager->CheckColorComplete(baseColorID);
}

// Runs every frame over the region, so one drag can fill several regions in turn. The tests on
// fingers, interface and palette are repeated here because they can change after the press began.
void SVGShape::OnPointerOverCollider() {
  if (!Input::GetMouseButton(0)) return;
  if (Input::IsPointerOverUI()) return;
  SVGManager* manager = SVGManager::Instance();
  if (manager->Host().PaletteIsDragging()) return;
  if (Input::TouchCount() > 1) return;
  if (manager->IsOnPaletteStrip(Input::MousePosition())) return;
  // A press that pans fills nothing on its way.
  if (manager->Stroke().kind != CanvasStroke::Kind::Paint) return;
  // Only the press frame is left out; if the button stays down, the next frames may fill this
  // region even when zoomed out.
  if (manager->Mode() == eState::Basic && Input::GetMouseButtonDown(0)) {
    // Zoomed out, the tap itself is resolved by the colouring logic's wider search.
    Camera* camera = manager->MainCamera.Get();
    if (camera && camera->OrthographicSize() >= manager->CameraMaxZoom) return;
  }
  // Marking the stroke after a real change keeps the release from being treated as a wrong tap.
  if (FillIn()) manager->StrokeFilled();
}

void SVGShape::OnPointerUpAsButton() {
  SVGManager* manager = SVGManager::Instance();
  if (manager->Mode() != eState::Basic || Input::IsPointerOverUI()) return;
  const CanvasStroke& stroke = manager->Stroke();
  // A drag or a press that filled something is not a tap, so its release says nothing.
  if (stroke.moved || stroke.filled || manager->IsOnPaletteStrip(Input::MousePosition())) return;
  const bool known = shapeID >= 0 && static_cast<size_t>(shapeID) < manager->scObjects.size();
  const bool done = known && manager->scObjects[static_cast<size_t>(shapeID)].done;
  Camera* camera = manager->MainCamera.Get();
  // Zoomed out, wrong taps give no message (a near miss is resolved by the wider search).
  const bool zoomedIn = !camera || camera->OrthographicSize() < manager->CameraMaxZoom;
  // Tested before the colours, so a finished region gets its own message whichever colour is
  // selected, and no cue.
  if (done) {
    if (zoomedIn) manager->OnTapContextUsed("That's already done.");
    return;
  }
  // A matching colour is not a mistake, and a region without a palette colour has nothing to point
  // at.
  if (baseColorID == manager->currentColor || baseColorID < 0) return;
  if (zoomedIn)
    manager->OnTapContextUsed(manager->currentColor < 0 ? "Pick a color from the palette." : "Choose correct shape.");
  // The cue carries the region's own colour, not the selected one: with colour 2 selected and a
  // region of colour 5, colour 5 is nudged. It is given when zoomed out too.
  manager->CueWrongTap(shapeID, baseColorID);
}
