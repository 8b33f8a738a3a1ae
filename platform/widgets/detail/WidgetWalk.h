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

/// The point of a widget's local z = 0 plane seen at `screen` pixels, given the widget's
/// local-to-clip matrix and the target's pixel size; false when the plane is edge-on.
bool ScreenToLocalPlane(const Mat4& localToClip, Vec2 targetPixels, Vec2 screen, Vec2& local);

/// The screen-pixel box of a rectangle's bounds on its canvas.
Rect ScreenBoundsOf(GameObject& object);

}  // namespace platform
