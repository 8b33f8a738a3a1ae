#pragma once
// A finished artwork rebuilt off screen as plain meshes, for the fill replay, its export and
// the share picture: line art (and a special artwork's picture) first, then the regions in
// the order the player filled them.
#include <string>
#include <vector>

#include "artwork/ArtworkReader.h"
#include "core/PlayerArtworkData.h"
#include "engine/SVGUtilsShapes.h"
#include "engine/eState.h"
#include "platform/core/Core.h"
#include "platform/vector/Vector.h"

/// What a stage shows and how finely it is drawn.
struct ArtworkStageInput {
  std::string svgText;
  std::string filename;  ///< the artwork id; "_special" in it makes it special
  eState mode = eState::Basic;
  /// The fills to replay, in fill order (freestyle: with their colours).
  PlayerArtworkData progress;
  /// The text file that holds a special artwork's picture; empty for none.
  std::string specialImagePath;
  /// Multiplies the line-art strokes.
  float lineThickness = 1;
  platform::TessellationOptions options = platform::TessellationOptions::Normal();
  /// Every region is drawn at once in its finished colour (basic), or every entry of the
  /// record (freestyle); a special artwork then shows its picture with no region over it.
  bool finished = false;
};

/// Owns nothing but scene objects: the stage object and its children.
class ArtworkStage {
 public:
  /// Builds the stage under `parent` at world `position`, every object on `layer`, the
  /// view box centred on the stage and upright for a camera looking along +z. Regions are
  /// tessellated on worker threads here, so a step costs only its mesh upload. False (logged,
  /// nothing built) when the text cannot be read as an artwork.
  bool Build(const ArtworkStageInput& input, platform::GameObject* parent, platform::Vec3 position, int layer,
             const SVGUtils::ShapeMaterials& materials);
  /// Entries of the record still to replay make steps 0 .. StepCount() - 1.
  size_t StepCount() const { return input.progress.coloredShapes.size(); }
  /// Shows fill k of the record: basic, the region in its own fill; special, the region's
  /// white cover goes; freestyle, the region in the entry's colour over anything before it.
  /// Entries naming no region are skipped (logged once).
  void Step(size_t k);
  /// Destroys the stage (at the end of the frame) and everything on it.
  void Destroy();
  platform::GameObject* Stage() const { return stage.Get(); }
  const platform::Rect& ViewBox() const { return viewBox; }
  /// Places a special artwork's picture from its text file behind the regions of `art`
  /// (the stage's view-box object); nullptr (logged) when there is none to read.
  static platform::GameObject* CreateSpecialImage(const std::string& filepath, platform::GameObject* art,
                                                  const platform::Rect& viewBox);

 private:
  ArtworkStageInput input;
  SVGUtils::ShapeMaterials materials;
  artwork::ReadArtwork art;
  platform::Rect viewBox;
  bool special = false, freestyle = false;
  int layer = 0;
  platform::Ref<platform::GameObject> stage, regions;
  /// Region id -> its tessellation (basic and freestyle) or its white cover (special).
  std::vector<std::vector<platform::VectorGeometry>> geometry;
  std::vector<platform::Ref<platform::GameObject>> covers;
  bool badEntryLogged = false;
};
