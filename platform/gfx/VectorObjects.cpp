/*
 * Turns a vector scene into a tree of game objects, one child for each piece of tessellated
 * geometry. The node tree is first flattened into a list of shapes with their full transforms, the
 * shapes are tessellated in parallel, and the results are joined in list order. Building the
 * objects is a separate, sequential step, so geometry prepared earlier can be passed straight to
 * the second overload.
 */
#include "platform/gfx/VectorObjects.h"

#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/VectorUpload.h"

namespace platform {

namespace {

// Shapes in drawing order (a node's shapes, then its children) with their full transforms.
void CollectShapes(const VectorNode& node, const Mat3& parent, std::vector<std::pair<VectorShapePtr, Mat3>>& out) {
  // The parent goes on the left, so a node's own transform applies first and its ancestors' after
  // it.
  Mat3 world = parent * node.transform;
  for (const VectorShapePtr& shape : node.shapes) out.emplace_back(shape, world);
  for (const VectorNodePtr& child : node.children)
    if (child) CollectShapes(*child, world, out);
}

}  // namespace

std::vector<VectorGeometry> TessellateForDrawing(const VectorNode& root, const TessellationOptions& options) {
  std::vector<std::pair<VectorShapePtr, Mat3>> shapes;
  CollectShapes(root, Mat3(1.0f), shapes);
  constexpr size_t SHAPES_PER_WORKER = 32;  // below this, a thread costs more than it saves
  std::vector<std::vector<VectorGeometry>> perShape(shapes.size());
  // Each call writes its own slot of a vector sized beforehand, so no lock is needed and drawing
  // order does not depend on which thread finishes first.
  ParallelFor(shapes.size(), WorkersFor(shapes.size(), SHAPES_PER_WORKER), [&](size_t i) {
    perShape[i] = TessellateScene(*VectorNode::Single(shapes[i].first, shapes[i].second), options);
  });
  std::vector<VectorGeometry> all;
  for (auto& g : perShape)
    for (VectorGeometry& one : g) all.push_back(std::move(one));
  return all;
}

GameObject* BuildVectorObjects(const VectorScene& scene, const TessellationOptions& options, MaterialPtr material,
                               const std::string& name, GameObject* parent, int gradientResolution) {
  // Must come before the root is dereferenced below.
  if (!scene.Ok()) {
    Log::Warning("BuildVectorObjects: nothing to build: " + scene.error);
    return nullptr;
  }
  return BuildVectorObjects(TessellateForDrawing(*scene.root, options), scene.viewport, std::move(material), name,
                            parent, gradientResolution);
}

GameObject* BuildVectorObjects(const std::vector<VectorGeometry>& geometry, const Rect& vb, MaterialPtr material,
                               const std::string& name, GameObject* parent, int gradientResolution) {
  if (!material) material = std::make_shared<Material>("vector");
  GameObject* root = GameObject::Create(name, parent);
  // Moves the view box's centre to the parent's origin at 100 units per world unit, y flipped: a
  // box at (0, 0) of 200 by 100 gives (-1, 0.5).
  root->GetTransform().SetLocalPosition({-(vb.x + vb.width * 0.5f) / 100.0f, (vb.y + vb.height * 0.5f) / 100.0f, 0});
  int index = 0;
  for (const VectorGeometry& g : geometry) {
    std::vector<VectorGeometry> one{g};
    GameObject* go = GameObject::Create("shape_" + std::to_string(index++), root);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(MeshFrom(FillMesh(one, 100.0f, true)));
    if (g.gradient) {
      // Setting the gradient on the shared material would change every other shape using it, so
      // this one gets its own copy.
      auto own = std::make_shared<Material>(*material);
      own->SetMainTexture(TextureFrom(BuildGradientImage(g, gradientResolution)));
      r->SetSharedMaterial(own);
    } else {
      r->SetSharedMaterial(material);
    }
  }
  return root;
}

}  // namespace platform
