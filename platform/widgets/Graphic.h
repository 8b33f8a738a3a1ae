#pragma once
// The base of every widget that draws: colour, touch target flag and its quads.
#include "platform/core/AnimTargets.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class RectTransform;
class Selectable;
class UiMesh;

/// A drawing widget. Needs a RectTransform on its object (added when missing). Graphics
/// draw in hierarchy order within their canvas: a later sibling draws on top and is hit
/// first. Only graphics with `raycastTarget` are hit by touches.
class Graphic : public Component, public ColorTarget {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  const Color& GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }
  /// Whether touches hit this graphic (true by default).
  bool raycastTarget = true;

  Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(const Color& c) override { color = c; }

  RectTransform& GetRectTransform() const;
  /// True when the canvas-local point lies on the graphic (its rectangle, or for rounded
  /// images, the rounded shape). `local` is in this object's local units.
  virtual bool HitTest(Vec2 local) const;

  /// Appends this graphic's quads in its object's local units, with `tint` the colour
  /// already multiplied by the groups' alpha (the draw pass calls this).
  virtual void Populate(UiMesh& mesh, const Color& tint) const = 0;

  /// The control whose state tint (pressed, disabled) multiplies this graphic's colour.
  Ref<Selectable> tintSource;

 protected:
  void Awake() override;

 private:
  Color color = Color::White();
};

}  // namespace platform
