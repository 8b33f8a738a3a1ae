/*
 * Turns an artwork's text into a tree of mesh objects and shows its regions one fill at a time.
 * Build reads the text, hangs a flipped view-box object under the stage object, puts lines and
 * picture on it and tessellates the regions. Step then looks up a region by its id and either
 * creates a mesh or hides a cover. Until Build has succeeded, and again after Destroy, Step does
 * nothing.
 */
#include "library/ArtworkStage.h"

#include "artwork/ArtworkFormat.h"
#include "core/Utils.h"
#include "engine/ParallelTessellation.h"
#include "platform/gfx/Gfx.h"

using namespace platform;

namespace {
// Covers the whole subtree, because the shape helpers that create children are not told the layer.
void SetLayer(GameObject* go, int layer) {
  go->layer = layer;
  for (size_t i = 0; i < go->ChildCount(); ++i) SetLayer(go->Child(i), layer);
}

/// Solid geometry of one colour: freestyle paints gradient regions plain too.
std::vector<VectorGeometry> Recoloured(std::vector<VectorGeometry> geometry, const Color& color) {
  // `geometry` is a copy, so the stage's own tessellation stays as it was and the same region can
  // be filled again in another colour.
  for (VectorGeometry& g : geometry) {
    g.color = color;
    g.uvs.clear();
    g.gradient = nullptr;
  }
  return geometry;
}
}  // namespace

bool ArtworkStage::Build(const ArtworkStageInput& given, GameObject* parent, Vec3 position, int stageLayer,
                         const SVGUtils::ShapeMaterials& shapeMaterials) {
  input = given;
  materials = shapeMaterials;
  layer = stageLayer;
  freestyle = input.mode == eState::Freestyle;
  art = artwork::ReadCompiledArtwork(input.svgText, input.filename,
                                     freestyle ? artwork::ReadMode::Freestyle : artwork::ReadMode::Basic);
  if (!art.scene.Ok()) {
    Log::Warning("Artwork " + input.filename + " cannot be drawn: " + art.error);
    return false;
  }
  // Freestyle wins: a special artwork opened in that mode is drawn as ordinary regions, without
  // its picture.
  special = art.special && art.pictureLayer && !freestyle;
  viewBox = art.scene.viewport;
  // The fallback also keeps the width above 0, which CreateSpecialImage divides by.
  if (viewBox.width <= 0 || viewBox.height <= 0) viewBox = Rect{0, 0, artwork::VIEW_BOX_SIZE, artwork::VIEW_BOX_SIZE};

  GameObject* built = GameObject::Create("artwork stage", parent);
  built->layer = layer;
  built->GetTransform().SetPosition(position);
  stage = built;
  // The view box's centre on the stage; y turned up as on screen.
  const Vec2 centre{(viewBox.x + viewBox.width / 2) / 100.0f, (viewBox.y + viewBox.height / 2) / 100.0f};
  GameObject* flipped = GameObject::Create("art", built);
  flipped->layer = layer;
  // A view box of 0 0 400 200 has its centre at (2, 1). Moved by (-2, 1) and with y flipped, that
  // centre lands on the stage's origin and the corner (0, 0) at (-2, 1), the upper left.
  flipped->GetTransform().SetLocalPosition({-centre.x, centre.y, 0});
  flipped->GetTransform().SetLocalScale({1, -1, 1});
  regions = flipped;

  if (art.hasLineGroup) {
    for (const VectorShapePtr& line : art.lines)
      if (line->pathProps.stroke) line->pathProps.stroke->halfThickness *= input.lineThickness;
    // Nearer the camera than the regions, so drawn over them.
    SVGUtils::CreateLines(art.lineTransform, art.lines, flipped, input.options, {0, 0, -0.5f},
                          materials.svgMat ? materials.svgMat : std::make_shared<Material>("svgMat"));
  }
  if (special && !input.specialImagePath.empty()) CreateSpecialImage(input.specialImagePath, flipped, viewBox);

  std::vector<VectorNodePtr> scenes;
  scenes.reserve(art.regions.size());
  const bool drawsRegions = !(special && input.finished);
  for (const artwork::ReadRegion& region : art.regions) {
    // A special artwork's solid regions cover its picture in white until they are replayed;
    // its gradient regions never cover it.
    bool draws = drawsRegions;
    if (special) {
      // Asked before the fill is replaced below, after which every region would count as solid.
      draws = draws && region.shape->fill.IsSolid();
      // The fill rule is kept because it decides which enclosed parts are holes; only the paint
      // becomes white.
      region.shape->fill = VectorFill::Solid(Color::White(), region.shape->fill.rule);
    }
    // A null entry holds the place of a region that is not drawn, so that `geometry` stays indexed
    // by region id.
    scenes.push_back(draws ? VectorNode::Single(region.shape, region.transform) : nullptr);
  }
  geometry = TessellateInParallel(scenes, input.options);
  if (special && !input.finished) {
    for (size_t id = 0; id < art.regions.size(); ++id)
      covers.emplace_back(SVGUtils::CreateShapeObject(flipped, art.regions[id].shape->fill, geometry[id], materials));
  }
  if (input.finished) {
    if (!freestyle && !special)
      for (size_t id = 0; id < art.regions.size(); ++id)
        SVGUtils::CreateShapeObject(flipped, art.regions[id].shape->fill, geometry[id], materials);
    // Freestyle colours exist only in the record, so the finished picture is the whole record
    // replayed, later fills over earlier ones.
    if (freestyle)
      for (size_t k = 0; k < StepCount(); ++k) Step(k);
  }
  // Comes last, when lines, picture, covers and regions are all in the tree.
  SetLayer(built, layer);
  return true;
}

void ArtworkStage::Step(size_t k) {
  GameObject* drawn = regions.Get();
  if (!drawn || k >= StepCount()) return;
  const int id = input.progress.coloredShapes[k];
  if (id < 0 || static_cast<size_t>(id) >= art.regions.size()) {
    if (!badEntryLogged) Log::Warning("Replay of " + input.filename + ": a fill names no region; skipped");
    badEntryLogged = true;
    return;
  }
  const size_t region = static_cast<size_t>(id);
  GameObject* made = nullptr;
  if (freestyle) {
    const std::vector<std::string>& colours = input.progress.freestyleColor;
    // Colours pair with fills by position in the record, not by region, so a region filled twice
    // gets each entry's own colour.
    const std::string hex = k < colours.size() ? colours[k] : std::string();
    const Color color = SVG::Utils::GetColorFromHex("#" + hex);
    made = SVGUtils::CreateShapeObject(drawn, VectorFill::Solid(color), Recoloured(geometry[region], color), materials);
  } else if (special) {
    // Nothing is created here: hiding the cover uncovers the picture behind it. A stage built as
    // finished has no covers, so its steps change nothing.
    if (region < covers.size())
      if (GameObject* cover = covers[region].Get()) cover->SetActive(false);
  } else {
    made = SVGUtils::CreateShapeObject(drawn, art.regions[region].shape->fill, geometry[region], materials);
  }
  // Build's pass over the tree is over by now, so a new object needs its layer set here.
  if (made) SetLayer(made, layer);
}

// The object lives on until the end of the frame; clearing the references makes Step and Stage()
// treat it as gone at once.
void ArtworkStage::Destroy() {
  if (GameObject* go = stage.Get()) Object::Destroy(go);
  stage = nullptr;
  regions = nullptr;
}

GameObject* ArtworkStage::CreateSpecialImage(const std::string& filepath, GameObject* art, const Rect& viewBox) {
  const Image image = SVGUtils::ReadSpecialImage(filepath);
  if (image.Empty() || !art) return nullptr;
  // The picture covers the view box whatever its pixel size (512 for the built-in ones).
  const float pixelsPerUnit = static_cast<float>(image.width) / (viewBox.width / 100.0f);
  auto sprite = Sprite::Create(SVGUtils::TextureFromImage(image),
                               Rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)},
                               {0.5f, 0.5f}, pixelsPerUnit);
  GameObject* picture = GameObject::Create("special image", art);
  picture->layer = art->layer;
  // Behind the regions; upright again inside the flipped view-box object.
  picture->GetTransform().SetLocalPosition(
      {(viewBox.x + viewBox.width / 2) / 100.0f, (viewBox.y + viewBox.height / 2) / 100.0f, 1});
  picture->GetTransform().SetLocalScale({1, -1, 1});
  picture->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  return picture;
}
