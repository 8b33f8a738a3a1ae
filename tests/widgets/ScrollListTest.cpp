/*
 * Drives scroll views and virtual lists with a scripted finger and checks offsets, gliding and row
 * reuse. ScrollListTest builds on the 1080 x 1920 widget fixture, where each queued finger action
 * takes one frame. ListViewTest adds a list with one 100-unit row template and a callback that
 * records which indices it was asked for. Moving the finger up raises the content offset, which
 * runs from 0 to content height minus view height. Offsets decide which rows are shown, so the
 * list tests set them directly and compare the indices.
 */
#include <algorithm>
#include <map>
#include <string>

#include "WidgetFixture.h"

namespace platform::testing {
namespace {

// Positions are given from the centre of the screen, where the 600-unit views sit, so a touch from
// -300 to 300 on either axis falls inside the view.
class ScrollListTest : public WidgetTest {
 protected:
  static Vec2 At(float x, float y) { return {540 + x, 960 + y}; }
  /// A 600 x 600 scroll view in the middle of the screen with content of `height`.
  ScrollView* MakeScroll(float height) {
    ScrollView* s = WidgetBuilder::CreateScrollView(&Root(), "Scroll", {0.5f, 0.5f}, {600, 600});
    s->content->SetSizeDelta({0, height});
    Step();
    return s;
  }
};

TEST_F(ScrollListTest, DraggingIsClampedAtBothEnds) {
  ScrollView* s = MakeScroll(2000);
  // With no glide the offset equals the finger's travel, so the first drag gives exactly 300.
  s->inertia = false;
  Drag(At(0, -200), At(0, 100), 6);
  EXPECT_NEAR(s->ContentOffset().y, 300, 0.01f);
  // One drag covers at most 580 units here. Three add 1740 to the 300 already scrolled, well past
  // the limit of 1400; the four drags back cover 1960, enough to pass the start.
  Drag(At(0, -290), At(0, 290), 5);
  Drag(At(0, -290), At(0, 290), 5);
  Drag(At(0, -290), At(0, 290), 5);
  EXPECT_NEAR(s->ContentOffset().y, 1400, 0.01f) << "stops at the end: 2000 - 600";
  Drag(At(0, 200), At(0, -290), 5);
  Drag(At(0, 200), At(0, -290), 5);
  Drag(At(0, 200), At(0, -290), 5);
  Drag(At(0, 200), At(0, -290), 5);
  EXPECT_NEAR(s->ContentOffset().y, 0, 0.01f) << "and at the start";
  EXPECT_NEAR(s->ContentOffset().x, 0, 0.01f) << "a vertical view never moves sideways";

  s->content->SetSizeDelta({0, 400});  // shorter than the view
  Drag(At(0, -200), At(0, 200), 4);
  EXPECT_NEAR(s->ContentOffset().y, 0, 0.01f);
  EXPECT_EQ(s->MaxOffset(), Vec2(0, 0));
}

TEST_F(ScrollListTest, AFlickGlidesDeceleratesAndStopsAtTheEnd) {
  // The content is long enough, with an end at 5000 - 600 = 4400, that the first flick comes to
  // rest by slowing down and not by hitting the end.
  ScrollView* s = MakeScroll(5000);
  Drag(At(0, -250), At(0, 50), 5);  // 60 units a frame
  float released = s->ContentOffset().y;
  EXPECT_GT(released, 300) << "the release frame already glides";
  std::vector<float> offsets;
  for (int i = 0; i < 240; ++i) {
    Step();
    offsets.push_back(s->ContentOffset().y);
  }
  EXPECT_GT(offsets.front(), released) << "keeps moving after release";
  EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end())) << "never turns back";
  float firstStep = offsets[1] - offsets[0], laterStep = offsets[31] - offsets[30];
  EXPECT_GT(firstStep, laterStep) << "slows down";
  // The loop above ran 240 frames at 60 a second. The velocity must be exactly zero, not just
  // small, or the view would keep creeping.
  EXPECT_EQ(s->Velocity(), Vec2(0, 0)) << "stops within four seconds";
  float rest = s->ContentOffset().y;
  Step(10);
  EXPECT_EQ(s->ContentOffset().y, rest);

  // A touch stops a glide at once.
  Drag(At(0, -250), At(0, 50), 5);
  Step(2);
  Down(At(0, 0));
  // Read after the touch has had its frame, so the five held frames that follow must not add even
  // a rounding error.
  float held = s->ContentOffset().y;
  Step(5);
  EXPECT_EQ(s->ContentOffset().y, held);
  Up(At(0, 0));

  // Flicks towards the end stop exactly there.
  for (int i = 0; i < 6; ++i) Drag(At(0, -290), At(0, 290), 3);
  // The finger alone is not enough: two drags of 300 and six of 580 make 4080, so gliding has to
  // supply the rest up to 4400. Three seconds let it finish.
  Step(180);
  EXPECT_NEAR(s->ContentOffset().y, 4400, 0.01f);
  EXPECT_EQ(s->Velocity(), Vec2(0, 0));
}

class ListViewTest : public ScrollListTest {
 protected:
  void SetUp() override {
    ScrollListTest::SetUp();
    list = WidgetBuilder::CreateListView(&Root(), "List", {0.5f, 0.5f}, {600, 600});
    rowTemplate = &WidgetBuilder::CreateRect(&list->GetGameObject(), "ItemPrefab1", {0.5f, 0.5f}, {600, 100})
                       ->GetGameObject();
    WidgetBuilder::CreateText(rowTemplate, "Text", "", 40, Color::Black(), {0.5f, 0.5f}, {600, 100});
    // The template is a child of the list itself, so it is switched off to keep it from showing as
    // a row.
    rowTemplate->SetActive(false);
    // Rows are later requested by the template object's name, so the string in the callbacks must
    // match the one given above.
    list->AddRowTemplate(rowTemplate);
    Step();
  }
  /// The row callback: counts calls per index and labels the row.
  ListView::RowCallback Callback() {
    // Sets the text on each call, because a reused row still carries the label of its former
    // index. A negative index gets no row and is not counted.
    return [this](ListView& view, int index) -> GameObject* {
      if (index < 0) return nullptr;
      ++calls[index];
      GameObject* row = view.NewListViewItem("ItemPrefab1");
      row->Find("Text")->GetComponent<UIText>()->SetText("Row " + std::to_string(index));
      return row;
    };
  }
  std::vector<int> ShownIndices() const {
    std::vector<int> out;
    for (GameObject* r : list->ShownRows()) out.push_back(r->GetComponent<ListViewItem>()->ItemIndex());
    return out;
  }
  // Both ends are included: Range(0, 5) holds six numbers, and a b below a gives an empty list.
  static std::vector<int> Range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  }
  ScrollView& Scroll() { return *list->GetGameObject().GetComponent<ScrollView>(); }

  ListView* list = nullptr;
  GameObject* rowTemplate = nullptr;
  std::map<int, int> calls;
};

TEST_F(ListViewTest, BuildsOnlyTheRowsInViewAndReusesThem) {
  list->InitListView(500, Callback());
  EXPECT_EQ(ShownIndices(), Range(0, 5)) << "six 100-unit rows fill the 600-unit view";
  EXPECT_NEAR(Scroll().content->Size().y, 50000, 0.01f);
  // Each row sits at its index's place and shows its text.
  GameObject* third = list->ShownRow(2);
  EXPECT_EQ(third->Find("Text")->GetComponent<UIText>()->GetText(), "Row 2");

  // The view now covers 1050 to 1650 of the content. Row 10 spans 1000 to 1100 and row 16 spans
  // 1600 to 1700, so both are cut and seven rows show.
  Scroll().SetContentOffset({0, 1050});
  Step();
  EXPECT_EQ(ShownIndices(), Range(10, 16));
  RectTransform* r10 = list->ShownRow(10)->GetComponent<RectTransform>();
  Rect box = r10->GetRect();
  EXPECT_NEAR(r10->LocalToScreen({0, box.YMax()}).y, 960 + 300 + 50, 0.01f) << "row 10 half above the view";

  // Steps of 350 are three and a half rows, so the stops alternate between seven cut rows and six
  // whole ones.
  for (float y = 1050; y < 40000; y += 350) {
    Scroll().SetContentOffset({0, y});
    Step();
  }
  EXPECT_LE(list->CreatedCount(), 8) << "rows are reused, not made per index";
  // The last stop is 39900, where only rows 399 to 404 show. Earlier stops needed seven, so at
  // least one row must be waiting in the pool.
  EXPECT_GT(list->PooledCount("ItemPrefab1"), 0);
  for (GameObject* r : list->ShownRows()) {
    int i = r->GetComponent<ListViewItem>()->ItemIndex();
    EXPECT_EQ(r->Find("Text")->GetComponent<UIText>()->GetText(), "Row " + std::to_string(i));
  }
}

TEST_F(ListViewTest, RowCountChangesKeepTheScrollPosition) {
  list->InitListView(500, Callback());
  Scroll().SetContentOffset({0, 1050});
  Step();
  list->SetListItemCount(400);
  EXPECT_NEAR(Scroll().ContentOffset().y, 1050, 0.01f);
  EXPECT_EQ(ShownIndices(), Range(10, 16));

  // Twelve rows make 1200 units, so the furthest offset is 1200 - 600 = 600 and rows 6 to 11 show.
  // No frame is run in between: the list must be up to date when the call returns.
  list->SetListItemCount(12);
  EXPECT_NEAR(Scroll().ContentOffset().y, 600, 0.01f) << "clamped to the new end";
  EXPECT_EQ(ShownIndices(), Range(6, 11));
  EXPECT_FALSE(list->ShownRow(12));

  list->SetListItemCount(0);
  EXPECT_TRUE(ShownIndices().empty());
  EXPECT_NEAR(Scroll().ContentOffset().y, 0, 0.01f);
  list->SetListItemCount(3);
  EXPECT_EQ(ShownIndices(), Range(0, 2));
}

TEST_F(ListViewTest, RefreshAsksAgainForEveryShownRowAndResetGoesToTheStart) {
  list->InitListView(500, Callback());
  Scroll().SetContentOffset({0, 2000});
  Step();
  int created = list->CreatedCount();
  // Forgets the calls made while building and scrolling, so that the counts below come from the
  // refresh alone.
  calls.clear();
  list->RefreshAllShownItem();
  // Checked before the loop, because calls[i] inserts a zero entry for an index that is absent.
  EXPECT_EQ(calls.size(), 6u);
  for (int i = 20; i <= 25; ++i) EXPECT_EQ(calls[i], 1) << i;
  EXPECT_EQ(list->CreatedCount(), created) << "refresh reuses the rows";

  list->ResetListView();
  EXPECT_NEAR(Scroll().ContentOffset().y, 0, 0.01f);
  EXPECT_EQ(ShownIndices(), Range(0, 5));

  // A callback that gives no row for some index leaves a gap, nothing more.
  list->InitListView(10, [this](ListView& view, int index) -> GameObject* {
    return index == 1 ? nullptr : view.NewListViewItem("ItemPrefab1");
  });
  // The missing row keeps its 100 units of space, so row 5 is still the last one in view.
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 2, 3, 4, 5}));

  // Must exist before the list is built, since the message naming the unknown template is logged
  // during InitListView.
  LogCapture logs(false);
  list->InitListView(3, [](ListView& view, int) { return view.NewListViewItem("NoSuchRow"); });
  EXPECT_TRUE(ShownIndices().empty());
  EXPECT_TRUE(logs.Contains("NoSuchRow"));
}

}  // namespace
}  // namespace platform::testing
