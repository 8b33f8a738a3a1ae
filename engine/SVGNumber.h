#pragma once
// The placement of one number label, read from a label marker.
#include "platform/core/Core.h"
#include "platform/vector/Vector.h"

/// A plain value made by the import, one per label marker.
class SVGNumber {
 public:
  /// Narrowest label box, view-box units.
  static constexpr float minSize = 0.7f;

  /// Reads the marker's box (drawn as is, without its node's transform) and sets the
  /// colour id and region id. Needs SVGManager's view box.
  void InitalizeCoords(const platform::VectorShapePtr& baseShape, int _baseColor, int _shapeNameCount);
  /// World centre of the marker's box, the artwork centred on the origin, y up.
  platform::Vec2 Reposition(const platform::VectorSprite& sprite) const;
  /// (input - initialMin) / (initialMax - initialMin) * (newMax - newMin) + newMin.
  static float RemapFloat(float input, float initialMin, float initialMax, float newMin, float newMax);

  /// World position of the label's centre.
  platform::Vec2 coords{0, 0};
  /// Label box, view-box units; never narrower than minSize.
  platform::Vec2 size{0, 0};
  /// Colour id of the region; the label shows this + 1.
  int baseColorID = -1;
  /// Region id the label belongs to.
  int shapeNameCount = -1;
  /// The marker's one-shape scene, only while the placement is computed.
  platform::VectorNodePtr scene;
};
