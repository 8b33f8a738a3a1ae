// Cost of the widget layer per frame: a scrolling list of 500 rows built with the
// recycling list view, against the same rows all built under a vertical layout group (the
// peer: what a list without recycling costs), and hit-testing a screen of buttons. Frames
// are stepped at 60 a second with no GL device, so the figures are layout, events and
// list upkeep; drawing is measured with a headless device in BM_DrawList.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/widgets/Widgets.h"

using namespace platform;

namespace {

constexpr int ROWS = 500;

GameObject* MakeRow(GameObject* parent) {
  UIImage* card = WidgetBuilder::CreatePanel(parent, "ItemPrefab1", {0.5f, 0.5f}, {1000, 160});
  card->cornerRadius = Style::RADIUS_MEDIUM;
  WidgetBuilder::CreateImage(&card->GetGameObject(), "Swatch", {0, 0.5f}, {100, 100}, Style::ACCENT, Style::RADIUS_PILL,
                             {30, 0});
  WidgetBuilder::CreateText(&card->GetGameObject(), "Title", "Artwork", Style::FONT_BODY, Style::TEXT_PRIMARY,
                            {0, 0.5f}, {600, 80}, {160, 0});
  return &card->GetGameObject();
}

ListView* MakeList(Canvas* canvas) {
  ListView* list = WidgetBuilder::CreateListView(&canvas->GetGameObject(), "List", {0.5f, 0.5f}, {1080, 1600});
  list->spacing = 20;
  GameObject* row = MakeRow(&list->GetGameObject());
  row->SetActive(false);
  list->AddRowTemplate(row);
  list->InitListView(ROWS, [](ListView& view, int index) {
    GameObject* r = view.NewListViewItem("ItemPrefab1");
    r->Find("Title")->GetComponent<UIText>()->SetText("Artwork " + std::to_string(index + 1));
    return r;
  });
  return list;
}

// One frame per iteration, the view scrolling 37 units a frame back and forth; with
// `finish` the GPU's work on the frame is waited for too.
void ScrollFrames(benchmark::State& state, Engine& engine, ScrollView& scroll, bool finish) {
  float y = 0, step = 37;
  for (auto _ : state) {
    y += step;
    if (y > 20000 || y < 0) step = -step;
    scroll.SetContentOffset({0, y});
    engine.Step(1.0f / 60);
    if (finish) glFinish();
  }
}

// One frame per iteration while the list scrolls by 37 units a frame, back and forth.
void BM_ScrollRecycledList(benchmark::State& state) {
  Engine engine;
  Display::SetOverride(1080, 1920);
  UiSystem::Attach(engine);
  Canvas* canvas = WidgetBuilder::CreateCanvas("Canvas");
  ListView* list = MakeList(canvas);
  ScrollView* scroll = list->GetGameObject().GetComponent<ScrollView>();
  ScrollFrames(state, engine, *scroll, false);
  state.counters["rows_made"] = list->CreatedCount();
  Display::SetOverride(0, 0);
}
BENCHMARK(BM_ScrollRecycledList)->Unit(benchmark::kMicrosecond);

// The peer: every row exists, laid out by a vertical group inside the same scroll view.
void BM_ScrollAllRows(benchmark::State& state) {
  Engine engine;
  Display::SetOverride(1080, 1920);
  UiSystem::Attach(engine);
  Canvas* canvas = WidgetBuilder::CreateCanvas("Canvas");
  ScrollView* scroll = WidgetBuilder::CreateScrollView(&canvas->GetGameObject(), "List", {0.5f, 0.5f}, {1080, 1600});
  auto* group = scroll->content->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = 20;
  group->fitContent = true;
  for (int i = 0; i < ROWS; ++i) {
    GameObject* r = MakeRow(&scroll->content->GetGameObject());
    r->Find("Title")->GetComponent<UIText>()->SetText("Artwork " + std::to_string(i + 1));
  }
  engine.Step(1.0f / 60);
  ScrollFrames(state, engine, *scroll, false);
  Display::SetOverride(0, 0);
}
BENCHMARK(BM_ScrollAllRows)->Unit(benchmark::kMicrosecond);

// The topmost target under a point on a screen of 60 buttons (what "is the pointer over a
// widget" costs when nothing caches it).
void BM_RaycastButtons(benchmark::State& state) {
  Engine engine;
  Display::SetOverride(1080, 1920);
  UiSystem::Attach(engine);
  Canvas* canvas = WidgetBuilder::CreateCanvas("Canvas");
  for (int i = 0; i < 60; ++i)
    WidgetBuilder::CreateButton(
        &canvas->GetGameObject(), "B" + std::to_string(i), "Go", Style::PRIMARY, {0, 1}, {300, 120},
        {40.0f + 340.0f * static_cast<float>(i % 3), -40.0f - 150.0f * static_cast<float>(i / 3)});
  engine.Step(1.0f / 60);
  int hits = 0;
  for (auto _ : state) {
    hits += EventSystem::RaycastTop({500, 900}) != nullptr;
    benchmark::DoNotOptimize(hits);
  }
  Display::SetOverride(0, 0);
}
BENCHMARK(BM_RaycastButtons)->Unit(benchmark::kMicrosecond);

// A whole frame with drawing on a headless 540 x 960 device: the recycled list scrolling.
void BM_DrawList(benchmark::State& state) {
  Engine engine;
  GfxDeviceOptions options;
  options.headless = true;
  auto device = GfxDevice::Create(options);
  if (!device) {
    state.SkipWithError("no OpenGL ES 3 context");
    return;
  }
  Graphics::Attach(engine);
  UiSystem::Attach(engine);
  Canvas* canvas = WidgetBuilder::CreateCanvas("Canvas");
  ListView* list = MakeList(canvas);
  ScrollView* scroll = list->GetGameObject().GetComponent<ScrollView>();
  ScrollFrames(state, engine, *scroll, true);
  state.counters["draw_calls"] = UiSystem::DrawCallsLastFrame();
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
