#pragma once
// Arranges the active children of an object in a row, a column or a grid.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

/// Padding inside the group's rectangle, in layout units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Where the children sit when they do not fill the group.
enum class ChildAlignment { Start, Center, End };

/// Base of the three groups. The layout pass places the active children (those with a
/// RectTransform) each frame, in sibling order; a child's anchors and pivot are set to
/// the group's top-left (start) corner. With `fitContent` the group resizes itself along
/// its main axis (its height for grids) to hold its children.
class LayoutGroup : public Component {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  Padding padding;
  float spacing = 0;
  ChildAlignment childAlignment = ChildAlignment::Start;
  bool fitContent = false;

  /// Places the children now (the layout pass calls this).
  virtual void Arrange() = 0;
};

/// Children left to right. With `controlChildHeight` each child is as high as the group
/// less the padding; otherwise children keep their size and are aligned vertically by
/// `childAlignment`.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() = default;
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
  bool controlChildHeight = false;
  void Arrange() override;
};

/// Children top to bottom; `controlChildWidth` stretches them to the group's width.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() = default;
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
  bool controlChildWidth = false;
  void Arrange() override;
};

/// Cells of `cellSize`, left to right then top to bottom, `columns` per row (0: as many
/// as fit the width). `spacing` is between columns, `rowSpacing` between rows.
class GridLayoutGroup : public LayoutGroup {
 public:
  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup&) = default;
  Vec2 cellSize{100, 100};
  float rowSpacing = 0;
  int columns = 0;
  void Arrange() override;
};

}  // namespace platform
