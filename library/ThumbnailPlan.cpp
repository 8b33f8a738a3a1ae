#include "library/ThumbnailPlan.h"

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkReader.h"
#include "core/SVGUtils.h"
#include "engine/ParallelTessellation.h"
#include "engine/SVGUtilsShapes.h"
#include "library/ThumbnailLoader.h"
#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"

using namespace platform;

namespace {

// A region tessellated once: its fill and its stroke apart, so that progress only recolours.
struct ShapedRegion {
  int id = 0;
  std::vector<VectorGeometry> fill;    // drawn in white; empty when the outline has no area
  std::vector<VectorGeometry> stroke;  // as the artwork strokes it
  bool ownFill = true;                 // the region's own fill draws (is a colour or a gradient)
  bool gradient = false;               // the region's own fill is a gradient
};

// Everything a thumbnail of one artwork in one mode draws that does not depend on progress.
struct ShapedArtwork {
  std::string text, id;
  eState mode = eState::Basic;
  std::vector<ShapedRegion> regions;
  std::vector<VectorGeometry> lines;  // made a mesh for each plan, beside the regions
  Rect viewBox;
  std::string error;
};

// What the shaping read and built on the way, handed out to be freed later: tearing down a
// large reading costs milliseconds that the picture need not wait for.
struct ShapingLeftovers {
  artwork::ReadArtwork art;
  std::vector<VectorNodePtr> scenes;
};

ShapedArtwork Shape(std::string svgText, const std::string& id, eState mode, std::shared_ptr<const void>& leftovers) {
  // The text is kept to tell a request for the same artwork; it is moved, not copied (a
  // large artwork's text is megabytes).
  ShapedArtwork out{std::move(svgText), id, mode, {}, {}, {}, {}};
  auto kept = std::make_shared<ShapingLeftovers>();
  leftovers = kept;
  artwork::ReadArtwork& art = kept->art;
  art = artwork::ReadCompiledArtwork(
      out.text, id, mode == eState::Freestyle ? artwork::ReadMode::Freestyle : artwork::ReadMode::Basic);
  out.error = art.error;
  out.viewBox = art.scene.Ok() ? art.scene.viewport : Rect{};
  if (out.viewBox.width <= 0 || out.viewBox.height <= 0)
    out.viewBox = Rect{0, 0, artwork::VIEW_BOX_SIZE, artwork::VIEW_BOX_SIZE};

  // Per region one scene for its fill and, when it is stroked, one for its stroke; the
  // shape itself is drawn where it can be, a copy only where its fill or stroke must go.
  std::vector<VectorNodePtr>& scenes = kept->scenes;
  std::vector<int> strokeScene;
  for (const artwork::ReadRegion& region : art.regions) {
    const VectorShapePtr& shape = region.shape;
    ShapedRegion shaped;
    shaped.id = region.id;
    shaped.ownFill = shape->fill.IsSolid() || shape->fill.IsGradient();
    shaped.gradient = shape->fill.IsGradient();
    VectorShapePtr fill = shape;
    if (!shaped.ownFill || shape->pathProps.stroke) {
      auto copy = std::make_shared<VectorShape>(*shape);
      if (!shaped.ownFill) copy->fill = VectorFill::Solid(Color::White(), shape->fill.rule);
      copy->pathProps.stroke.reset();
      fill = copy;
    }
    scenes.push_back(VectorNode::Single(fill, region.transform));
    strokeScene.push_back(-1);
    if (shape->pathProps.stroke) {
      auto copy = std::make_shared<VectorShape>(*shape);
      copy->fill = VectorFill{};
      strokeScene.back() = static_cast<int>(scenes.size());
      scenes.push_back(VectorNode::Single(copy, region.transform));
    }
    out.regions.push_back(std::move(shaped));
  }
  if (art.hasLineGroup && !art.lines.empty()) {
    auto lines = std::make_shared<VectorNode>();
    lines->transform = art.lineTransform;
    // The scene read here is this function's own (the parser makes a shape per element), so
    // the lines are thickened in place rather than copied with all their contours.
    for (const VectorShapePtr& line : art.lines) {
      if (line->pathProps.stroke) line->pathProps.stroke->halfThickness *= THUMBNAIL_LINE_FACTOR;
      lines->shapes.push_back(line);
    }
    scenes.push_back(lines);
  } else {
    scenes.push_back(nullptr);
  }

  auto geometry = TessellateInParallel(scenes, SVGUtils::GetLowTesselationOptions());
  size_t scene = 0;
  for (size_t i = 0; i < out.regions.size(); ++i) {
    out.regions[i].fill = std::move(geometry[scene++]);
    if (strokeScene[i] >= 0) out.regions[i].stroke = std::move(geometry[scene++]);
  }
  out.lines = std::move(geometry.back());
  return out;
}

// The artwork drawn last, kept while the next request is for it too: a thumbnail is drawn
// again after every colouring session of the same artwork.
std::mutex shapedMutex;
std::shared_ptr<const ShapedArtwork> lastShaped;

std::shared_ptr<const ShapedArtwork> Shaped(std::string svgText, const std::string& id, eState mode,
                                            std::shared_ptr<const void>& leftovers) {
  {
    std::lock_guard lock(shapedMutex);
    if (lastShaped && lastShaped->mode == mode && lastShaped->id == id && lastShaped->text == svgText)
      return lastShaped;
  }
  auto shaped = std::make_shared<const ShapedArtwork>(Shape(std::move(svgText), id, mode, leftovers));
  std::lock_guard lock(shapedMutex);
  lastShaped = shaped;
  return shaped;
}

}  // namespace

ThumbnailPlan PlanThumbnail(std::string svgText, const std::string& id, eState mode, const PlayerArtworkData& progress,
                            const std::string& specialImagePath) {
  ThumbnailPlan plan;
  const std::shared_ptr<const ShapedArtwork> art = Shaped(std::move(svgText), id, mode, plan.leftovers);
  // The line art's mesh is written while the regions are: written afresh, it costs no more
  // than a copy of a kept one would.
  std::future<VectorMesh> lines = std::async(std::launch::async,
                                             [&art] { return FillMesh(art->lines, SVG_UNITS_PER_WORLD_UNIT, false); });
  const bool freestyle = mode == eState::Freestyle;
  const bool special = artwork::IsSpecialId(id) && !freestyle;
  plan.error = art->error;
  plan.viewBox = art->viewBox;

  // Region id -> the position of its last entry: in freestyle a later entry overrides.
  std::unordered_map<int, size_t> colored;
  for (size_t k = 0; k < progress.coloredShapes.size(); ++k) colored[progress.coloredShapes[k]] = k;

  // What each region draws, in order: its own geometry, or its fill recoloured (no gradient).
  // The copies are made afterwards, on worker threads (a large artwork has tens of thousands).
  struct Take {
    const VectorGeometry* geometry;
    std::optional<Color> recolor;
  };
  std::vector<Take> takes;
  bool anyGradient = false;
  for (const ShapedRegion& region : art->regions) {
    const auto entry = colored.find(region.id);
    const bool isColored = entry != colored.end();
    if (special && isColored) continue;  // the picture shows through
    const bool own = !special && !freestyle && isColored;
    Color c = Color::White();
    if (freestyle && isColored && entry->second < progress.freestyleColor.size())
      c = SVGUtils::HexToColor(progress.freestyleColor[entry->second]);
    if (!own || region.ownFill)
      for (const VectorGeometry& g : region.fill) {
        takes.push_back({&g, own ? std::nullopt : std::optional<Color>(c)});
        anyGradient = anyGradient || (own && g.gradient);
      }
    for (const VectorGeometry& g : region.stroke) takes.push_back({&g, std::nullopt});
  }
  std::vector<VectorGeometry> regions(takes.size());
  constexpr size_t TAKES_PER_ITEM = 256;
  const size_t items = (takes.size() + TAKES_PER_ITEM - 1) / TAKES_PER_ITEM;
  ParallelFor(items, WorkersFor(items, 8), [&](size_t item) {
    for (size_t k = item * TAKES_PER_ITEM; k < std::min(takes.size(), (item + 1) * TAKES_PER_ITEM); ++k) {
      const VectorGeometry& g = *takes[k].geometry;
      if (!takes[k].recolor) {
        regions[k] = g;
        continue;
      }
      VectorGeometry& plain = regions[k];
      plain.vertices = g.vertices;
      plain.indices = g.indices;
      plain.color = *takes[k].recolor;
      plain.worldTransform = g.worldTransform;
    }
  });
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
  plan.lines = lines.get();
  if (special) plan.specialImage = SVGUtils::ReadSpecialImage(specialImagePath);
  return plan;
}
