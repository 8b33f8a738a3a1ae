#pragma once
// The one reader of artwork documents: the game's import, the checker and the inspector all
// see an artwork through it. Regions are the colour group's filled shapes in depth-first
// order (a node's shapes, then its children), ids skip label markers, colour ids follow
// first appearance, and each marker is tied to the region before it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vector/Vector.h"

namespace artwork {

/// Both modes number the regions alike: every filled shape (solid or gradient) is a region.
/// Basic: markers carry numbers. Freestyle: no palette and no markers.
enum class ReadMode { Basic, Freestyle };

struct ReadRegion {
  int id = 0;
  /// Position in the palette; -1 for a flat shape, and for a solid fill in black, white,
  /// magenta or transparent. A gradient always has one (the mean of its stops). Basic only.
  int colorId = -1;
  platform::Color color;           ///< the solid colour or the mean of the gradient's stops
  platform::VectorShapePtr shape;  ///< the shape in the parsed scene (not a copy)
  platform::Mat3 transform{1.0f};  ///< of the node that holds the shape
  int marker = -1;                 ///< index into markers of its first marker, -1 when unlabelled
};

struct ReadMarker {
  int region = -1;           ///< id of the region before it; -1 when the marker stands first
  bool afterMarker = false;  ///< the shape before it was a marker too
  platform::VectorShapePtr shape;
  platform::Rect box;  ///< bounding box, view-box units, as drawn (no transform)
};

struct ReadArtwork {
  platform::VectorScene scene;
  bool special = false;  ///< the id holds SPECIAL_TAG
  /// A special id over a document that has the picture layer before its two groups (in
  /// either mode). A special id over two groups (a drawing compiled without its picture) is
  /// laid out, and plays, as a basic artwork.
  bool pictureLayer = false;
  /// Positions of the colour and line-art groups among the root's children.
  int colorIndex = 0, lineIndex = 1;
  bool hasColorGroup = false, hasLineGroup = false;
  std::vector<ReadRegion> regions;
  std::vector<ReadMarker> markers;
  std::vector<platform::Color> palette;
  /// Every shape of the line-art group, depth first, unscaled (draw strokes at
  /// LINE_STROKE_FACTOR of their width).
  std::vector<platform::VectorShapePtr> lines;
  /// The one transform all line art is drawn with: that of the line group's child 0 when it
  /// has exactly one child, else of its child 1; identity without children.
  platform::Mat3 lineTransform{1.0f};
  /// Why the document cannot be read as an artwork (parse failure, missing groups); what
  /// could be read is kept.
  std::string error;
  bool Ok() const { return error.empty(); }
};

/// Reads the artwork text. `id` decides whether it is special.
ReadArtwork ReadCompiledArtwork(std::string_view svgText, const std::string& id, ReadMode mode = ReadMode::Basic);
/// The same of a document already parsed (the scene's nodes are shared, not copied).
ReadArtwork ReadCompiledArtwork(const platform::VectorScene& scene, const std::string& id,
                                ReadMode mode = ReadMode::Basic);

/// The line-art transform of a line group, as described at ReadArtwork::lineTransform.
platform::Mat3 LineTransformOf(const platform::VectorNode& lineGroup);

}  // namespace artwork
