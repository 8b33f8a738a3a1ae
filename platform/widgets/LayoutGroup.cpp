/*
 * Positions child rectangles in a row, a column or a grid. Each Arrange collects the active
 * children, can resize the group to fit them, then steps through the padded rectangle and hands
 * each box to PlaceTopLeft. Nothing is stored between calls; every pass starts from the current
 * sizes. Offsets run right and down from the top-left corner, and only PlaceTopLeft converts them
 * to anchored positions, whose y runs upwards.
 */
#include "platform/widgets/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

// Skipped children take neither a slot nor spacing.
std::vector<RectTransform*> Children(const GameObject& object) {
  std::vector<RectTransform*> out;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* c = object.Child(i);
    if (!c->ActiveSelf() || c->IsDestroyRequested()) continue;
    if (RectTransform* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// The share of the free space put before the content: none, half or all.
float AlignFactor(ChildAlignment a) { return a == ChildAlignment::Start ? 0 : a == ChildAlignment::Center ? 0.5f : 1; }

// Puts a child's box at (left, top) measured from the group's top-left corner, x right
// and y down, keeping the child's pivot.
void PlaceTopLeft(RectTransform& child, float left, float top, Vec2 size) {
  // With both anchors on one point SizeDelta is the size itself, so the anchors are set first.
  if (child.AnchorMin() != Vec2(0, 1) || child.AnchorMax() != Vec2(0, 1)) child.SetAnchors({0, 1}, {0, 1});
  if (child.SizeDelta() != size) child.SetSizeDelta(size);
  Vec2 pivot = child.Pivot();
  // For left 10, top 20, size 100 x 40 and a centred pivot this gives (60, -40).
  Vec2 ap{left + size.x * pivot.x, -(top + size.y * (1 - pivot.y))};
  if (child.AnchoredPosition() != ap) child.SetAnchoredPosition(ap);
}

}  // namespace

void HorizontalLayoutGroup::Arrange() {
  RectTransform* self = GetGameObject().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids = Children(GetGameObject());
  float total = 0;
  // Gaps lie only between children: three of width 100 with spacing 10 give 320.
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->Size().x + (i ? spacing : 0);
  if (fitContent) {
    Vec2 s = self->Size();
    float w = padding.left + padding.right + total;
    if (s.x != w) self->SetSize({w, s.y});
  }
  // Read after the fit, so the new width counts.
  Rect r = self->GetRect();
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  float k = AlignFactor(childAlignment);
  // Content too wide for the group starts at the left padding and overflows to the right, whatever
  // the alignment.
  float x = padding.left + std::max(0.0f, innerW - total) * k;
  for (RectTransform* c : kids) {
    Vec2 size = c->Size();
    if (controlChildHeight) size.y = innerH;
    // The same alignment also sets the vertical place. It is not clamped, so a centred child
    // taller than the inner height sticks out equally above and below it.
    float y = padding.top + (innerH - size.y) * k;
    PlaceTopLeft(*c, x, y, size);
    x += size.x + spacing;
  }
}

// Same steps as the horizontal group with the axes swapped: y advances from child to child, x is
// aligned for each one.
void VerticalLayoutGroup::Arrange() {
  RectTransform* self = GetGameObject().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids = Children(GetGameObject());
  float total = 0;
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->Size().y + (i ? spacing : 0);
  if (fitContent) {
    Vec2 s = self->Size();
    float h = padding.top + padding.bottom + total;
    if (s.y != h) self->SetSize({s.x, h});
  }
  Rect r = self->GetRect();
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  float k = AlignFactor(childAlignment);
  float y = padding.top + std::max(0.0f, innerH - total) * k;
  for (RectTransform* c : kids) {
    Vec2 size = c->Size();
    if (controlChildWidth) size.x = innerW;
    float x = padding.left + (innerW - size.x) * k;
    PlaceTopLeft(*c, x, y, size);
    y += size.y + spacing;
  }
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = GetGameObject().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids = Children(GetGameObject());
  Rect r = self->GetRect();
  float innerW = r.width - padding.left - padding.right;
  int cols = columns;
  // n columns need n - 1 gaps, hence the added spacing: an inner width of 320 with cells of 100
  // and spacing 10 gives 330 / 110 = 3. A group too narrow for one cell still gets one column, and
  // the 1e-3 floor prevents a division by zero.
  if (cols <= 0)
    cols = std::max(1, static_cast<int>(std::floor((innerW + spacing) / std::max(cellSize.x + spacing, 1e-3f))));
  // Rounds up: 7 children in 3 columns take 3 rows.
  int rows = kids.empty() ? 0 : (static_cast<int>(kids.size()) + cols - 1) / cols;
  if (fitContent) {
    float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
              static_cast<float>(std::max(rows - 1, 0)) * rowSpacing;
    Vec2 s = self->Size();
    if (s.y != h) self->SetSize({s.x, h});
    r = self->GetRect();
  }
  // With fewer children than columns, only the width in use is aligned. A short last row keeps the
  // same x0 as the full rows.
  int usedCols = std::min(cols, static_cast<int>(kids.size()));
  float rowWidth = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(std::max(usedCols - 1, 0)) * spacing;
  float x0 = padding.left + std::max(0.0f, innerW - rowWidth) * AlignFactor(childAlignment);
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    float x = x0 + static_cast<float>(col) * (cellSize.x + spacing);
    float y = padding.top + static_cast<float>(row) * (cellSize.y + rowSpacing);
    PlaceTopLeft(*kids[i], x, y, cellSize);
  }
}

}  // namespace platform
