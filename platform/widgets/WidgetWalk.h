#pragma once
// The walk over a canvas tree shared by layout, drawing and hit-testing (internal).
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;

/// A screen-space clip box in pixels, from the masks above a widget.
struct ClipBox {
  bool active = false;
  Rect pixels;
};

/// Visits every active graphic of `canvas` in draw order (hierarchy order, parents
/// first), with the clip box of the masks above it and the alpha of the groups above it.
void WalkGraphics(Canvas& canvas, const std::function<void(Graphic&, const ClipBox&, float alpha)>& visit);

/// The screen-pixel box of a rectangle's bounds on its canvas.
Rect ScreenBoundsOf(GameObject& object);

}  // namespace platform
