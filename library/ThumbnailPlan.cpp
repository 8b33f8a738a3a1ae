#include "library/ThumbnailPlan.h"

#include <algorithm>
#include <unordered_map>

#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkReader.h"
#include "core/SVGUtils.h"
#include "engine/ParallelTessellation.h"
#include "engine/SVGUtilsShapes.h"
#include "library/ThumbnailLoader.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {
struct Drawn {
  VectorNodePtr scene;
  bool gradient = false;  // a coloured gradient: drawn with its picture
};
}  // namespace

ThumbnailPlan PlanThumbnail(const std::string& svgText, const std::string& id, eState mode,
                            const PlayerArtworkData& progress, const std::string& specialImagePath) {
  ThumbnailPlan plan;
  const bool freestyle = mode == eState::Freestyle;
  const bool special = artwork::IsSpecialId(id) && !freestyle;
  artwork::ReadArtwork art = artwork::ReadCompiledArtwork(
      svgText, id, freestyle ? artwork::ReadMode::Freestyle : artwork::ReadMode::Basic);
  plan.error = art.error;
  plan.viewBox = art.scene.Ok() ? art.scene.viewport : Rect{};
  if (plan.viewBox.width <= 0 || plan.viewBox.height <= 0)
    plan.viewBox = Rect{0, 0, artwork::VIEW_BOX_SIZE, artwork::VIEW_BOX_SIZE};

  // Region id -> the position of its last entry: in freestyle a later entry overrides.
  std::unordered_map<int, size_t> colored;
  for (size_t k = 0; k < progress.coloredShapes.size(); ++k) colored[progress.coloredShapes[k]] = k;

  std::vector<Drawn> drawn;
  for (const artwork::ReadRegion& region : art.regions) {
    const auto entry = colored.find(region.id);
    const bool isColored = entry != colored.end();
    // A region drawn with its own fill draws the parsed shape itself; only a new fill needs a copy.
    VectorShapePtr shape = region.shape;
    const FillRule rule = shape->fill.rule;
    auto refill = [&](Color c) {
      shape = std::make_shared<VectorShape>(*region.shape);
      shape->fill = VectorFill::Solid(c, rule);
    };
    bool gradient = false;
    if (special) {
      if (isColored) continue;  // the picture shows through
      refill(Color::White());
    } else if (freestyle) {
      Color c = Color::White();
      if (isColored && entry->second < progress.freestyleColor.size())
        c = SVGUtils::HexToColor(progress.freestyleColor[entry->second]);
      refill(c);
    } else if (!isColored) {
      refill(Color::White());
    } else {
      gradient = shape->fill.IsGradient();
    }
    drawn.push_back({VectorNode::Single(shape, region.transform), gradient});
  }

  std::vector<VectorNodePtr> scenes;
  scenes.reserve(drawn.size() + 1);
  for (const Drawn& d : drawn) scenes.push_back(d.scene);
  if (art.hasLineGroup && !art.lines.empty()) {
    auto lines = std::make_shared<VectorNode>();
    lines->transform = art.lineTransform;
    for (const VectorShapePtr& line : art.lines) {
      auto thick = std::make_shared<VectorShape>(*line);
      if (thick->pathProps.stroke) thick->pathProps.stroke->halfThickness *= THUMBNAIL_LINE_FACTOR;
      lines->shapes.push_back(thick);
    }
    scenes.push_back(lines);
  } else {
    scenes.push_back(nullptr);
  }

  auto geometry = TessellateInParallel(scenes, SVGUtils::GetLowTesselationOptions());
  const bool anyGradient = std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.gradient; });
  std::vector<VectorGeometry> regions;
  for (size_t i = 0; i < drawn.size(); ++i)
    for (VectorGeometry& g : geometry[i]) regions.push_back(std::move(g));
  if (!anyGradient) {
    if (!regions.empty()) plan.regions.push_back({FillMesh(regions, SVG_UNITS_PER_WORLD_UNIT, false), {}});
  } else {
    // One mesh and one texture: every gradient's picture sized to the pixels it covers.
    const float pixelsPerUnit = static_cast<float>(ThumbnailLoader::textureSize) /
                                std::max(plan.viewBox.width, plan.viewBox.height);
    AtlasMesh atlas = BuildAtlasMesh(regions, SVG_UNITS_PER_WORLD_UNIT, false, pixelsPerUnit,
                                     THUMBNAIL_GRADIENT_RESOLUTION);
    plan.regions.push_back({std::move(atlas.mesh), std::move(atlas.texture)});
  }
  plan.lines = FillMesh(geometry.back(), SVG_UNITS_PER_WORLD_UNIT, false);
  if (special) plan.specialImage = SVGUtils::ReadSpecialImage(specialImagePath);
  return plan;
}
