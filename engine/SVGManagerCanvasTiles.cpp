// The canvas seen through tiles while the camera moves.
#include <algorithm>

#include "artwork/ArtworkFormat.h"
#include "engine/ColoringCamera.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"

using namespace platform;

namespace {
Rect Union(const Rect& a, const Rect& b) {
  if (!(a.width > 0 && a.height > 0)) return b;
  if (!(b.width > 0 && b.height > 0)) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

Rect WorldBox(const MeshRenderer& renderer) {
  const MeshPtr& mesh = renderer.GetMesh();
  if (!mesh || mesh->VertexCount() == 0) return {};
  const Bounds& b = mesh->GetBounds();
  const Transform& t = renderer.GetTransform();
  Vec2 low(t.TransformPoint(b.min)), high = low;
  for (Vec3 corner : {b.max, Vec3(b.min.x, b.max.y, b.min.z), Vec3(b.max.x, b.min.y, b.min.z)}) {
    const Vec2 w(t.TransformPoint(corner));
    low = glm::min(low, w);
    high = glm::max(high, w);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}
}  // namespace

void SVGManager::CreateCanvasTiles() {
  ColoringCamera* c = cam.Get();
  GameObject* container = shapesContainer.Get();
  if (!c || !c->cam || !container) return;
  // The artwork square (where the special picture shows), the line art and every region.
  const float half = artwork::VIEW_BOX_SIZE / 2 / pixelsPerUnit;
  Rect box = Union({-half, -half, 2 * half, 2 * half}, lineArtBox);
  for (const Ref<SVGShape>& shape : shapes)
    if (shape && shape->myMeshRenderer) box = Union(box, WorldBox(*shape->myMeshRenderer));
  // In the regions' plane, after them among the scene's objects: the labels, later in the
  // scene at the same depth or nearer, still draw over the tiles.
  GameObject* holder = GameObject::Create("canvasTiles", container);
  holder->GetTransform().SetPosition({0, 0, container->GetTransform().Position().z});
  holder->GetTransform().SetRotation(Quat(1, 0, 0, 0));
  holder->GetTransform().SetLocalScale({1, -1, 1});
  auto* tiles = holder->AddComponent<LayerTiles>();
  tiles->viewer = c->cam;
  tiles->layer = CANVAS_LAYER;
  tiles->bounds = box;
  tiles->PrepareAhead();
  canvasTiles = tiles;
}
