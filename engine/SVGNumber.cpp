/*
 * Computes where a number label sits and how large it is, by tessellating its marker shape and
 * measuring the resulting sprite. InitalizeCoords drops the temporary scene once Reposition has
 * mapped the box into the centred world.
 */
#include "engine/SVGNumber.h"

#include "engine/SVGManager.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/vector/Vector.h"

using namespace platform;

void SVGNumber::InitalizeCoords(const VectorShapePtr& baseShape, int _baseColor, int _shapeNameCount) {
  baseColorID = _baseColor;
  shapeNameCount = _shapeNameCount;
  scene = VectorNode::Single(baseShape, Mat3(1.0f));
  const auto geometry = TessellateScene(*scene, SVGUtils::GetLowTesselationOptions());
  const VectorSprite sprite = BuildSprite(geometry, SVG_UNITS_PER_WORLD_UNIT, {0.5f, 0.5f}, 128, false);
  coords = Reposition(sprite);
  const float w = sprite.rect.width, h = sprite.rect.height;
  // A width of 0.5 gives a 0.7 by 0.7 box, replacing the height too.
  size = w < minSize ? Vec2(minSize, minSize) : Vec2(w, h);
  scene = nullptr;
}

Vec2 SVGNumber::Reposition(const VectorSprite& sprite) const {
  const Rect& vb = SVGManager::Instance()->viewBox;
  const Rect& r = sprite.rect;
  // Sizes in view-box units, halved into world units.
  constexpr float twice = 2 * SVG_UNITS_PER_WORLD_UNIT;
  // With a view box from 0, 400 wide, a marker at 100 with width 50 maps to -1, plus 0.25 for its
  // half width: -0.75.
  const float x = RemapFloat(r.x - vb.x, 0, vb.width, -vb.width / twice, vb.width / twice) + r.width / twice;
  const float y = RemapFloat(vb.height - (r.y - vb.y), 0, vb.height, -vb.height / twice, vb.height / twice) -
                  r.height / twice;
  return {x, y};
}

// The initial range must not be empty, as its length is the divisor.
float SVGNumber::RemapFloat(float input, float initialMin, float initialMax, float newMin, float newMax) {
  return (input - initialMin) / (initialMax - initialMin) * (newMax - newMin) + newMin;
}
