/*
 * Checks where widgets end up on screen, from anchors, pivots and offsets through canvas scaling
 * to the automatic layout groups. Tests create rectangles, call Step so that the layout is worked
 * out, and then compare pixel boxes from ScreenRect with boxes calculated by hand. Screen y grows
 * upwards, so a box's y is its bottom edge and YMax its top. A change to a size, an offset or a
 * parent needs another Step before its box is read.
 */
#include "WidgetFixture.h"

namespace platform::testing {
namespace {

/// The rectangle's box in screen pixels.
Rect ScreenRect(const RectTransform& rt) {
  Rect r = rt.GetRect();
  // Two opposite corners are enough because the rectangles here are not rotated.
  Vec2 a = rt.LocalToScreen({r.x, r.y}), b = rt.LocalToScreen({r.XMax(), r.YMax()});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Allows 0.01 pixel of rounding error on each side, and prints the label to tell which rectangle
// was wrong.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

using LayoutTest = WidgetTest;

TEST_F(LayoutTest, AnchorsPivotAndOffsetPlaceTheRectangle) {
  // A 600 x 400 panel in the middle of a 1080 x 1920 screen: x 240..840, y 760..1160.
  RectTransform* panel = WidgetBuilder::CreateRect(&Root(), "Panel", {0.5f, 0.5f}, {600, 400});
  // Where the two anchors coincide, sizeDelta is the size itself; where they differ, it is added
  // to the parent's size. The stretched case is thus 600 - 40 = 560 wide, starting at 240 + 20 =
  // 260. The top right case ends 10 units in from 840, so it starts at 840 - 10 - 100 = 730.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect screen;
  } cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
      {"top right corner, inset", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {730, 1100, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {260, 770, 560, 380}},
      {"bottom strip, raised", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 20}, {240, 780, 600, 80}},
      {"left edge, pivot left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 100}, {30, 0}, {270, 910, 200, 100}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = WidgetBuilder::CreateRect(&panel->GetGameObject(), c.what, {0.5f, 0.5f}, {1, 1});
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    Step();
    ExpectRect(ScreenRect(*rt), c.screen, c.what);
    // Layout must not write back a changed offset.
    EXPECT_EQ(rt->AnchoredPosition(), c.anchored) << c.what;
  }
}

TEST_F(LayoutTest, ScreenCanvasScalesTheReferenceLayoutByHeight) {
  // A 200 x 100 button 20 units in from the top-right corner, and a full-width bar.
  RectTransform* button = WidgetBuilder::CreateRect(&Root(), "Button", {1, 1}, {200, 100}, {-20, -20});
  RectTransform* bar = WidgetBuilder::CreateRect(&Root(), "Bar", {0.5f, 0}, {0, 150});
  // Anchors at both sides with a zero width delta make the bar as wide as the canvas at any screen
  // shape.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetSizeDelta({0, 150});
  struct Size {
    int w, h;
  } sizes[] = {{1080, 1920}, {540, 960}, {360, 640}, {1536, 2048}, {1920, 1080}, {2160, 3840}};
  for (const Size& s : sizes) {
    Display::SetOverride(s.w, s.h);
    Step();
    // Height alone sets the scale; the canvas is 1920 units high on every screen and its width
    // varies. At 1536 x 2048 the factor is about 1.067 and the canvas 1440 units wide.
    const float k = static_cast<float>(s.h) / 1920.0f;
    SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), k);
    Vec2 canvasSize = canvas->GetGameObject().GetComponent<RectTransform>()->Size();
    EXPECT_NEAR(canvasSize.y, 1920, 1e-3f);
    EXPECT_NEAR(canvasSize.x, static_cast<float>(s.w) / k, 1e-2f);
    // The left edge is 20 + 200 units in from the right and the bottom 20 + 100 down from the top.
    // At 540 x 960 the factor is 0.5, giving x 430 and y 900.
    ExpectRect(ScreenRect(*button), {s.w - 220 * k, s.h - 120 * k, 200 * k, 100 * k}, "corner button");
    ExpectRect(ScreenRect(*bar), {0, 0, static_cast<float>(s.w), 150 * k}, "bottom bar");
  }
}

TEST_F(LayoutTest, ReparentingAndCopyingKeepTheLocalLayout) {
  RectTransform* a = WidgetBuilder::CreateRect(&Root(), "A", {0, 0}, {600, 400}, {10, 10});
  RectTransform* b = WidgetBuilder::CreateRect(&Root(), "B", {1, 1}, {300, 300}, {-50, -50});
  // Hangs 30 units below the top centre of its parent.
  RectTransform* item = WidgetBuilder::CreateRect(&a->GetGameObject(), "Item", {0.5f, 1}, {200, 100}, {0, -30});
  Step();
  ExpectRect(ScreenRect(*item), {210, 280, 200, 100}, "under A");

  item->GetGameObject().SetParent(&b->GetGameObject());  // world position would stay; layout wins
  Step();
  EXPECT_EQ(item->AnchoredPosition(), Vec2(0, -30));
  // B's top centre is at (880, 1870); the item hangs 30 below it and is 200 x 100, so its lower
  // left corner is (780, 1740).
  ExpectRect(ScreenRect(*item), {1080 - 50 - 250, 1920 - 50 - 130, 200, 100}, "under B");

  GameObject* copy = GameObject::Instantiate(&item->GetGameObject(), &a->GetGameObject());
  Step();
  RectTransform* copyRt = copy->GetComponent<RectTransform>();
  EXPECT_EQ(copyRt->AnchoredPosition(), Vec2(0, -30));
  ExpectRect(ScreenRect(*copyRt), {210, 280, 200, 100}, "copy under A");

  // A position animation moves the transform; the layout adopts it as the new offset.
  Vec3 p = copy->GetTransform().LocalPosition();
  // The 5 units must show up in the anchored position and not be undone by the next layout.
  copy->GetTransform().SetLocalPosition(p + Vec3(5, 0, 0));
  Step();
  EXPECT_EQ(copyRt->AnchoredPosition(), Vec2(5, -30));
}

TEST_F(LayoutTest, GroupsPlaceChildrenWithPaddingAndSpacing) {
  RectTransform* column = WidgetBuilder::CreateRect(&Root(), "Column", {0, 1}, {500, 1000});
  auto* v = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  // Padding is left, right, top, bottom, so the rows are 500 - 20 - 30 = 450 wide.
  v->padding = {20, 30, 10, 0};
  v->spacing = 5;
  v->controlChildWidth = true;
  float heights[] = {100, 50, 100};
  std::vector<RectTransform*> rows;
  for (float h : heights)
    rows.push_back(WidgetBuilder::CreateRect(&column->GetGameObject(), "Row", {0.5f, 0.5f}, {80, h}));
  RectTransform* hidden = WidgetBuilder::CreateRect(&column->GetGameObject(), "Hidden", {0.5f, 0.5f}, {80, 999});
  // An inactive child takes up neither height nor spacing; counted, it would push the last row
  // down by 1004 units.
  hidden->GetGameObject().SetActive(false);
  RectTransform* last = WidgetBuilder::CreateRect(&column->GetGameObject(), "Last", {0.5f, 0.5f}, {80, 40});
  Step();
  // Column's top-left corner is the screen's: (0, 1920). Rows go down from 10 units in.
  float tops[] = {10, 115, 170, 275};
  RectTransform* placed[] = {rows[0], rows[1], rows[2], last};
  for (int i = 0; i < 4; ++i) {
    Rect r = ScreenRect(*placed[i]);
    EXPECT_NEAR(r.YMax(), 1920 - tops[i], 0.01f) << i;
    EXPECT_NEAR(r.x, 20, 0.01f) << i;
    EXPECT_NEAR(r.width, 450, 0.01f) << "width taken from the column less padding";
  }

  RectTransform* row = WidgetBuilder::CreateRect(&Root(), "Row", {0, 0}, {10, 100});
  auto* h = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  h->padding = {8, 8, 0, 0};
  h->spacing = 4;
  // The group sets the row's own width from its cells, replacing the 10 it was created with.
  h->fitContent = true;
  for (int i = 0; i < 3; ++i) WidgetBuilder::CreateRect(&row->GetGameObject(), "Cell", {0.5f, 0.5f}, {50, 50});
  Step();
  EXPECT_NEAR(row->Size().x, 8 + 50 * 3 + 4 * 2 + 8, 0.01f) << "fits its content";
  EXPECT_NEAR(ScreenRect(*row->GetGameObject().Child(2)->GetComponent<RectTransform>()).x, 8 + 2 * 54, 0.01f);

  RectTransform* grid = WidgetBuilder::CreateRect(&Root(), "Grid", {0.5f, 1}, {330, 10});
  auto* g = grid->GetGameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = 10;
  g->rowSpacing = 20;
  // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 units; a fourth would need 430.
  g->columns = 0;  // as many as fit: 3
  g->fitContent = true;
  for (int i = 0; i < 7; ++i) WidgetBuilder::CreateRect(&grid->GetGameObject(), "Cell", {0.5f, 0.5f}, {1, 1});
  Step();
  // Seven cells in three columns make three rows, with two gaps between them.
  EXPECT_NEAR(grid->Size().y, 3 * 80 + 2 * 20, 0.01f);
  Rect gridBox = ScreenRect(*grid);
  Rect seventh = ScreenRect(*grid->GetGameObject().Child(6)->GetComponent<RectTransform>());
  Rect sixth = ScreenRect(*grid->GetGameObject().Child(5)->GetComponent<RectTransform>());
  EXPECT_NEAR(seventh.x, gridBox.x, 0.01f) << "the seventh cell starts the third row";
  // Two rows lie above it, each 80 high with a gap of 20.
  EXPECT_NEAR(seventh.YMax(), gridBox.YMax() - 200, 0.01f);
  EXPECT_NEAR(sixth.x, gridBox.x + 220, 0.01f);
}

}  // namespace
}  // namespace platform::testing
