#pragma once
// The record of one region during a basic-mode colouring visit.
#include "platform/core/Core.h"

/// One per region, at the position of its shapeID in SVGManager::scObjects.
struct ShapeColorObject {
  int shapeID = -1;
  /// Palette position of the region's colour; -1 for a non-palette colour or a flat region.
  int colorID = -1;
  /// X extent of the region mesh's bounds, world units.
  float width = 0;
  /// Centre of the region's drawn bounds, world coordinates.
  platform::Vec3 center{0, 0, 0};
  /// Shown in the highlight grey.
  bool highlighted = false;
  /// Filled.
  bool done = false;
};
