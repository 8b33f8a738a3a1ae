#include "engine/SVGUtilsShapes.h"

#include <fstream>

#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkReader.h"
#include "engine/ParallelTessellation.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/vector/Vector.h"

namespace SVGUtils {

using namespace platform;

bool ColorsEqual(const Color& a, const Color& b) { return artwork::SameColor(a, b); }
bool IsNonPaletteColor(const Color& c) { return !artwork::IsPaletteColor(c); }
bool IsLabelMarker(const VectorShape& shape) { return artwork::IsLabelMarker(shape); }
bool IsFlat(const VectorShape& shape) { return artwork::IsFlat(shape); }

void GetShapes(const VectorNode& node, std::vector<VectorShapePtr>& shapes) {
  for (const VectorShapePtr& shape : node.shapes) {
    if (!shape) continue;
    const bool region = shape->fill.IsSolid() ? !IsLabelMarker(*shape) : shape->fill.IsGradient();
    if (region) shapes.push_back(shape);
  }
  for (const VectorNodePtr& child : node.children)
    if (child) GetShapes(*child, shapes);
}

void GetLines(const VectorNode& node, std::vector<VectorShapePtr>& linesList, float thicknes) {
  for (const VectorShapePtr& shape : node.shapes) {
    if (!shape) continue;
    if (shape->pathProps.stroke) shape->pathProps.stroke->halfThickness *= thicknes;
    linesList.push_back(shape);
  }
  for (const VectorNodePtr& child : node.children)
    if (child) GetLines(*child, linesList, thicknes);
}

void CreateLines(const VectorNode& node, const std::vector<VectorShapePtr>& linesList, GameObject* imageParent,
                 const TessellationOptions& options, Vec3 pos, const MaterialPtr& material) {
  CreateLines(artwork::LineTransformOf(node), linesList, imageParent, options, pos, material);
}

void CreateLines(const Mat3& transform, const std::vector<VectorShapePtr>& linesList, GameObject* imageParent,
                 const TessellationOptions& options, Vec3 pos, const MaterialPtr& material) {
  std::vector<VectorNodePtr> scenes;
  for (const VectorShapePtr& shape : linesList)
    if (shape) scenes.push_back(VectorNode::Single(shape, transform));
  const auto geometry = TessellateInParallel(scenes, options);
  for (const auto& lineGeometry : geometry) {
    GameObject* go = GameObject::Create("line", imageParent);
    go->GetTransform().SetLocalScale({1, 1, 1});
    go->GetTransform().SetLocalPosition(pos);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->SetMesh(MeshFrom(FillMesh(lineGeometry, 100.0f, false)));
  }
}

TessellationOptions GetLowTesselationOptions() { return TessellationOptions::Low(); }
TessellationOptions GetNormalTesselationOptions() { return TessellationOptions::Normal(); }
TessellationOptions GetHighTesselationOptions() { return TessellationOptions::High(); }

std::string GetSpecialImageAsBase64String(const std::string& filepath) {
  std::ifstream in(filepath, std::ios::binary);
  if (!in) {
    Log::Warning("Special picture: could not open " + filepath);
    return {};
  }
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (!std::getline(in, line)) {
      Log::Warning("Special picture: " + filepath + " has no third line");
      return {};
    }
  }
  const size_t comma = line.find(',');
  if (comma == std::string::npos) {
    Log::Warning("Special picture: the third line of " + filepath + " has no comma");
    return {};
  }
  const size_t quote = line.find('"', comma + 1);
  if (quote == std::string::npos) {
    Log::Warning("Special picture: the third line of " + filepath + " has no closing quote");
    return {};
  }
  if (quote == comma + 1) Log::Warning("Special picture: the third line of " + filepath + " holds no picture");
  return line.substr(comma + 1, quote - comma - 1);
}

}  // namespace SVGUtils
