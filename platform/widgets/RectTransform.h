#pragma once
// Rectangle layout of a widget inside its parent's rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

/// Places its object's transform inside the parent's rectangle. Units are the canvas's
/// layout units (a screen canvas is 1920 units high); +y is up.
///
/// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its
/// top-right); the pivot is a fraction of this rectangle. The size is the anchors' span
/// of the parent's size plus `SizeDelta`; the anchored position is the pivot's offset from
/// the anchor reference point (the anchors' corners blended by the pivot).
///
/// The object's local position is where the pivot lies in the parent's local space, so
/// position and scale animations of the transform move widgets as expected. The anchored
/// position, anchors, pivot and size delta are kept when the parent's size changes and
/// when the object is re-parented or copied (templates keep their local layout).
class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 SizeDelta() const { return sizeDelta; }
  /// The pivot's offset from the anchor reference point, in the parent's units.
  Vec2 AnchoredPosition() const;

  /// Each setter keeps the anchored position (and, except SetSize, the size delta).
  void SetAnchorMin(Vec2 value);
  void SetAnchorMax(Vec2 value);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 value);
  void SetSizeDelta(Vec2 value);
  void SetAnchoredPosition(Vec2 value);
  /// Sets the size delta so that the rectangle gets this size under the current parent.
  void SetSize(Vec2 size);
  /// Anchors and pivot at one point of the parent (0.5, 0.5 = centre), with a fixed size
  /// and an offset from that point.
  void Place(Vec2 anchorAndPivot, Vec2 size, Vec2 offset = {0, 0});
  /// Anchors at the parent's corners: the rectangle fills the parent less the margins
  /// (left, bottom, right, top).
  void Stretch(Vec4 margins = {0, 0, 0, 0});

  /// This rectangle in its own local space: its minimum corner is -pivot × size.
  Rect GetRect() const;
  Vec2 Size() const;
  /// The parent's rectangle in the parent's local space (an empty rectangle at the origin
  /// when the parent has no RectTransform).
  Rect ParentRect() const;
  /// The anchor reference point in the parent's local space.
  Vec2 AnchorReference() const;
  /// The parent widget's RectTransform, or nullptr.
  RectTransform* ParentRectTransform() const;

  /// Corners of the rectangle in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;

  /// The point of this rectangle's plane under a screen pixel, in local units; false
  /// when the object is on no canvas or the plane is seen edge-on.
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;
  /// Screen pixel of a local point (its canvas's camera for world canvases).
  Vec2 LocalToScreen(Vec2 local) const;

  /// Moves the transform when the parent's rectangle or the parent itself changed since
  /// the last call, keeping the anchored position. The layout pass calls this from the
  /// canvas down; callers outside it need not.
  void UpdateLayout();

  /// Set by the canvas on its root rectangle: a fixed size independent of any parent.
  void SetDrivenSize(bool driven, Vec2 size = {0, 0});

 protected:
  void Awake() override;

 private:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  // The anchored position as last placed, the reference point it was placed against and
  // under which parent: a move of the transform under the same parent is adopted as a
  // new anchored position, a new parent gets the anchored position as it was.
  Vec2 anchoredPosition{0, 0};
  Vec2 lastReference{0, 0};
  Ref<GameObject> lastParent;
  bool placed = false;
  bool drivenSize = false;
  Vec2 drivenSizeValue{0, 0};
};

}  // namespace platform
