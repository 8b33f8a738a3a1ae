/*
 * Keeps row objects only for the part of a list that overlaps the viewport. UpdateShownRows
 * derives the visible index range from the scroll offset, recycles rows outside it and calls
 * BuildRow for missing ones. BuildRow runs the callback, which takes its row from NewListViewItem,
 * either pooled or newly copied. LayoutContent sizes the content and places rows by index, using
 * `heights`, which learns a row's height only when that row is built. No row appears before
 * InitListView has run.
 */
#include "platform/widgets/ListView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollView.h"

namespace platform {

// Copies settings and templates only. Rows, pools, callback and counts start empty, so the copy
// shows nothing until its own InitListView.
ListView::ListView(const ListView& o)
    : Component(o),
      spacing(o.spacing),
      paddingTop(o.paddingTop),
      paddingBottom(o.paddingBottom),
      templates(o.templates),
      defaultHeight(o.defaultHeight) {}

void ListView::Awake() { Component::Awake(); }

ScrollView* ListView::Scroll() const { return GetGameObject().GetComponent<ScrollView>(); }

void ListView::AddRowTemplate(GameObject* rowTemplate) {
  if (!rowTemplate) return;
  templates[rowTemplate->Name()] = rowTemplate;
  // The first template sets the height assumed for rows not built yet, at least 1.
  if (templates.size() == 1)
    if (RectTransform* rt = rowTemplate->GetComponent<RectTransform>()) defaultHeight = std::max(rt->Size().y, 1.0f);
}

float ListView::RowHeight(int index) const {
  // An entry of 0 stands for the default height.
  if (index >= 0 && index < static_cast<int>(heights.size()) && heights[static_cast<size_t>(index)] > 0)
    return heights[static_cast<size_t>(index)];
  return defaultHeight;
}

// Also accepts `rowCount`, giving the top of the row after the last. With default height 100,
// spacing 10, no padding and row 0 at 150, row 2 starts at 220 + 50 = 270.
float ListView::RowTop(int index) const {
  // Rows mostly share one height: sum only where a row differs.
  float top = paddingTop + static_cast<float>(index) * (defaultHeight + spacing);
  for (int i = 0; i < index && i < static_cast<int>(heights.size()); ++i)
    if (heights[static_cast<size_t>(i)] > 0) top += heights[static_cast<size_t>(i)] - defaultHeight;
  return top;
}

void ListView::LayoutContent() {
  ScrollView* scroll = Scroll();
  RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  if (!content) return;
  float total = paddingTop + paddingBottom;
  // Takes off the gap that RowTop counts after the last row: three rows of 100 with spacing 10
  // give 330 - 10 = 320.
  if (rowCount > 0) total = RowTop(rowCount) - spacing + paddingBottom;
  // The content hangs from the top of the viewport across its width.
  Vec2 ap = content->AnchoredPosition();
  if (content->AnchorMin() != Vec2(0, 1) || content->AnchorMax() != Vec2(1, 1) || content->Pivot() != Vec2(0.5f, 1)) {
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    ap = {0, ap.y};
  }
  content->SetSizeDelta({0, total});
  // y carries the scroll position, so it is kept while x is reset.
  content->SetAnchoredPosition({0, ap.y});
  for (const Shown& s : shown) {
    GameObject* row = s.row.Get();
    if (!row) continue;
    RectTransform* rt = row->GetComponent<RectTransform>();
    if (!rt) continue;
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({rt->SizeDelta().x, RowHeight(s.index)});
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, -RowTop(s.index)});
  }
}

// Files the row under the template name stored on its item, where NewListViewItem looks for it
// later.
void ListView::Recycle(GameObject* row) {
  if (!row) return;
  row->SetActive(false);
  ListViewItem* item = row->GetComponent<ListViewItem>();
  std::string name = item ? item->templateName : std::string();
  if (item) item->itemIndex = -1;
  pools[name].emplace_back(row);
}

void ListView::RecycleAll() {
  // Moved out first, so `shown` is already empty while the rows are being deactivated.
  std::vector<Shown> old = std::move(shown);
  shown.clear();
  for (Shown& s : old) Recycle(s.row.Get());
}

// A reused row comes back with the contents of its last use, so the callback must fill in
// everything that differs between rows.
GameObject* ListView::NewListViewItem(const std::string& templateName) {
  auto t = templates.find(templateName);
  if (t == templates.end() || !t->second) {
    Log::Warning("ListView: no row template named " + templateName);
    return nullptr;
  }
  ScrollView* scroll = Scroll();
  RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  GameObject* parent = content ? &content->GetGameObject() : &GetGameObject();
  GameObject* row = nullptr;
  auto& pool = pools[templateName];
  // Pooled rows may have been destroyed meanwhile; those are dropped until a live one turns up.
  while (!pool.empty() && !row) {
    row = pool.back().Get();
    pool.pop_back();
    if (row && row->IsDestroyRequested()) row = nullptr;
  }
  if (!row) {
    row = GameObject::Instantiate(t->second.Get(), parent);
    ++createdCount;
  }
  if (!row->GetComponent<RectTransform>()) row->AddComponent<RectTransform>();
  ListViewItem* item = row->GetComponent<ListViewItem>();
  if (!item) item = row->AddComponent<ListViewItem>();
  item->templateName = templateName;
  item->owner = this;
  row->SetActive(true);
  lastTemplate = templateName;
  return row;
}

GameObject* ListView::BuildRow(int index) {
  if (!callback) return nullptr;
  lastTemplate.clear();
  inCallback = true;
  GameObject* row = callback(*this, index);
  inCallback = false;
  // A nullptr row is not recorded as shown, so the callback is asked again at the next update
  // while the index stays in view.
  if (!row) return nullptr;
  ListViewItem* item = row->GetComponent<ListViewItem>();
  if (!item) item = row->AddComponent<ListViewItem>();
  item->itemIndex = index;
  item->owner = this;
  auto t = templates.find(item->templateName);
  if (t != templates.end() && t->second)
    if (RectTransform* rt = t->second->GetComponent<RectTransform>()) {
      if (static_cast<int>(heights.size()) < rowCount) heights.resize(static_cast<size_t>(rowCount), 0);
      // The height comes from the template, not the row: LayoutContent overwrites a height that
      // the callback sets on the row.
      float h = std::max(rt->Size().y, 1.0f);
      if (index < static_cast<int>(heights.size())) heights[static_cast<size_t>(index)] = h == defaultHeight ? 0 : h;
    }
  return row;
}

void ListView::UpdateShownRows() {
  if (!initialised) return;
  ScrollView* scroll = Scroll();
  RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
  if (!view) return;
  LayoutContent();
  float top = scroll->ContentOffset().y;
  float bottom = top + view->Size().y;
  // The shown range: every row that overlaps the viewport.
  int first = 0, last = -1;
  if (rowCount > 0) {
    // The guess assumes equal heights and the loops then correct it. With height 100, spacing 10,
    // no padding, offset 250 and a view 300 high, the guess is 2; row 4 starts at 440, above the
    // bottom edge at 550, and row 5 at 550 is out, so rows 2 to 4 show.
    int guess = static_cast<int>((top - paddingTop) / std::max(defaultHeight + spacing, 1.0f));
    first = std::clamp(guess, 0, rowCount - 1);
    while (first > 0 && RowTop(first) > top) --first;
    while (first < rowCount - 1 && RowTop(first) + RowHeight(first) <= top) ++first;
    last = first;
    while (last < rowCount - 1 && RowTop(last + 1) < bottom) ++last;
  }
  // Rows leaving the view are recycled before new ones are built, so the same pass can reuse them.
  // A row destroyed elsewhere drops out here and is built again below.
  std::vector<Shown> keep;
  for (Shown& s : shown) {
    if (s.row && s.index >= first && s.index <= last) keep.push_back(s);
    else Recycle(s.row.Get());
  }
  shown = std::move(keep);
  bool added = false;
  for (int i = first; i <= last; ++i) {
    if (std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.index == i; })) continue;
    if (GameObject* row = BuildRow(i)) {
      shown.push_back({i, row});
      added = true;
    }
  }
  if (added) {
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
    // New rows need placing, and a height learned while building them can shift every row below.
    LayoutContent();
  }
}

void ListView::InitListView(int count, RowCallback cb) {
  callback = std::move(cb);
  rowCount = std::max(count, 0);
  heights.assign(static_cast<size_t>(rowCount), 0);
  // Must be set before UpdateShownRows, which returns at once without it.
  initialised = true;
  RecycleAll();
  if (ScrollView* scroll = Scroll()) {
    scroll->StopMovement();
    // The content gets its new size before the offset is applied to it.
    LayoutContent();
    scroll->SetContentOffset({0, 0});
  }
  UpdateShownRows();
}

void ListView::SetListItemCount(int count) {
  count = std::max(count, 0);
  ScrollView* scroll = Scroll();
  Vec2 offset = scroll ? scroll->ContentOffset() : Vec2(0);
  rowCount = count;
  // Heights already learned for the remaining rows are kept, and rows still in range stay without
  // asking the callback again.
  heights.resize(static_cast<size_t>(rowCount), 0);
  std::vector<Shown> keep;
  for (Shown& s : shown) {
    if (s.index < rowCount) keep.push_back(s);
    else Recycle(s.row.Get());
  }
  shown = std::move(keep);
  LayoutContent();
  if (scroll) scroll->SetContentOffset(offset);  // clamped to the new end
  UpdateShownRows();
}

void ListView::RefreshAllShownItem() {
  if (!initialised) return;
  // The indices are saved because RecycleAll empties `shown`. All rows go back to the pools before
  // any is rebuilt, so an object may return under a different index.
  std::vector<int> indices;
  for (const Shown& s : shown) indices.push_back(s.index);
  RecycleAll();
  for (int i : indices)
    if (GameObject* row = BuildRow(i)) shown.push_back({i, row});
  LayoutContent();
  // Changed heights can bring further rows into view.
  UpdateShownRows();
}

// Row count, callback and learned heights stay as they are.
void ListView::ResetListView() {
  RecycleAll();
  if (ScrollView* scroll = Scroll()) {
    scroll->StopMovement();
    scroll->SetContentOffset({0, 0});
  }
  UpdateShownRows();
}

std::vector<GameObject*> ListView::ShownRows() const {
  std::vector<GameObject*> out;
  for (const Shown& s : shown)
    if (GameObject* r = s.row.Get()) out.push_back(r);
  return out;
}

GameObject* ListView::ShownRow(int index) const {
  for (const Shown& s : shown)
    if (s.index == index) return s.row.Get();
  return nullptr;
}

int ListView::PooledCount(const std::string& name) const {
  auto it = pools.find(name);
  if (it == pools.end()) return 0;
  // Counts only references that still point to a live object.
  return static_cast<int>(
      std::count_if(it->second.begin(), it->second.end(), [](const Ref<GameObject>& r) { return bool(r); }));
}

// The scroll position is polled every frame, so the scroll view does not have to notify the list.
void ListView::LateUpdate() { UpdateShownRows(); }

}  // namespace platform
