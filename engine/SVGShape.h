#pragma once
// One region of the colouring scene: its own mesh and, when tappable, its own collider.
#include "engine/ColliderPointer.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/physics/Physics.h"
#include "platform/vector/Vector.h"

/// The component of a region object, built by SVGManager in visiting order. In the basic
/// mode a region takes only its own palette colour; in the freestyle mode any colour.
class SVGShape : public platform::Component, public ColliderPointerHandler {
 public:
  /// Position of the region's colour in SVGManager::colorsList; -1 when it has none.
  int baseColorID = -1;
  /// The region id.
  int shapeID = -1;
  platform::Ref<platform::MeshRenderer> myMeshRenderer;
  /// Basic: the target colour. Freestyle: the colour the region shows from a paint of this
  /// visit; transparent while it shows what it showed when the visit started.
  platform::Color baseColor = platform::Color::Clear();
  /// The shape's own gradient, kept while the region is shown blank.
  std::shared_ptr<const platform::GradientFill> gradientdFill;
  /// First vertex of the region's mesh, in the region's own coordinates.
  platform::Vec3 realPos{0, 0, 0};
  /// Freestyle: the saved colour the region was built in; transparent when built blank.
  platform::Color startColor = platform::Color::Clear();

  /// The region's one-node scene graph (this shape with the transform of its node), kept
  /// only where filling tessellates the shape again (a gradient region); null elsewhere,
  /// whose mesh is all that is drawn.
  const platform::VectorNodePtr& scene() const { return sceneGraph; }
  void scene(platform::VectorNodePtr s) { sceneGraph = std::move(s); }

  /// A region with a solid fill, basic mode. `isColored`: its id is in the saved progress.
  void CreateNewScene(const platform::VectorShapePtr& baseShape, const platform::Mat3& baseTransform, int id,
                      bool isColored, platform::GameObject* parent);
  /// A region with a gradient fill, basic mode.
  void CreateNewGradientScene(const platform::VectorShapePtr& baseShape, const platform::Mat3& baseTransform, int id,
                              bool isColored, platform::GameObject* parent);
  /// A region in the freestyle mode; a saved region's fill already holds its saved colour.
  void CreateFreestyleScene(const platform::VectorShapePtr& baseShape, const platform::Mat3& baseTransform, int id,
                            bool isColored, platform::GameObject* parent);
  /// Mirrors the region in depth (and logs "Broken collider||<name>") when a sphere cast
  /// from the main camera does not reach its collider.
  void CheckMeshCollider();

  /// Tint = SVGManager::gray.
  void Highlight();
  /// Tint = white.
  void Unhighlight();
  /// baseColor transparent, tint white.
  void ClearColor();
  /// Tint = `_newColor`; baseColor unchanged.
  void SetColor(platform::Color _newColor);
  /// Applies the current colour when the rules allow; true when the region changed.
  bool FillIn();
  /// Shows the region filled with its own colour and does the basic-mode bookkeeping.
  void FillShape();

  /// The region's tint.
  platform::Color Tint() const;
  /// Whether the region's shape encloses no area (nothing to fill or tap).
  bool Flat() const { return flat; }
  /// Whether the region has a collider (it is tappable).
  bool HasCollider() const { return static_cast<bool>(collider); }

  /// The touch handler: runs each frame the pointer is over the region's collider, and
  /// fills only during a press that paints.
  void OnPointerOverCollider() override;
  /// A tap (a press that did not travel) released on the region: the messages of a wrong
  /// tap and its cue.
  void OnPointerUpAsButton() override;

 private:
  void BuildMesh(const platform::VectorShapePtr& baseShape, const platform::Mat3& baseTransform,
                 const platform::MaterialPtr& material, bool gradientSprite);
  void Place(int id, platform::GameObject* parent);
  void AddCollider();
  platform::VectorNodePtr sceneGraph;
  bool flat = true;
  platform::Ref<platform::MeshCollider> collider;
};
