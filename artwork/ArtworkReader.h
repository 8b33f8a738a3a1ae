#pragma once
// Reads a compiled artwork the way the game's import does: the colour group's shapes in
// depth-first order, region ids skipping label markers, colour ids by first appearance, and
// each marker tied to the region before it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vector/Vector.h"

namespace artwork {

struct ReadRegion {
  int id = 0;
  int colorId = -1;  ///< −1 for black, white, transparent, or a flat first contour
  platform::Color color;
  platform::VectorShapePtr shape;
  platform::Mat3 transform{1.0f};  ///< of the node that holds the shape
  int marker = -1;                 ///< index into markers, −1 when unlabelled
};

struct ReadMarker {
  int region = -1;  ///< id of the region before it; −1 when the marker stands first
  bool afterMarker = false;  ///< the shape before it was a marker too
  platform::Rect box;        ///< bounding box, view-box units, as drawn (no transform)
};

struct ReadArtwork {
  platform::VectorScene scene;
  bool special = false;  ///< the id contains "_special"
  int colorIndex = 0, lineIndex = 1;
  std::vector<ReadRegion> regions;
  std::vector<ReadMarker> markers;
  std::vector<platform::Color> palette;
  std::string error;  ///< the document could not be read this way
};

/// Reads the artwork text for the basic mode. `id` decides whether it is special.
ReadArtwork ReadCompiledArtwork(std::string_view svgText, const std::string& id);

}  // namespace artwork
