// Cost of the screen stack's own work: opening a screen from its template and going back,
// with stacks of several screens beneath, stepped at 60 frames a second. The templates are
// small widget trees (a full-screen panel with a header, a card and buttons), so the
// figure is what one screen change costs the frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {

void BuildScreen(GameObject& root, bool modal) {
  root.AddComponent<AScreen>()->isModal = modal;
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<UIImage>()->SetColor(Style::BACKGROUND);
  WidgetBuilder::CreateImage(&root, "Header", {0.5f, 1}, {1080, 220}, Style::PRIMARY);
  UIImage* card = WidgetBuilder::CreatePanel(&root, "Card", {0.5f, 0.5f}, {900, 900});
  WidgetBuilder::CreateText(&card->GetGameObject(), "Title", "Title", Style::FONT_TITLE, Style::TEXT_PRIMARY, {0.5f, 1},
                            {800, 100});
  for (int i = 0; i < 3; ++i)
    WidgetBuilder::CreateButton(&card->GetGameObject(), "Button" + std::to_string(i), "Go", Style::ACCENT, {0.5f, 0},
                                {600, 144}, {0, 100 + 180.0f * i});
}

// Shows a modal screen over `depth` screens and goes back from it, one frame each.
void BM_ShowAndBack(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  Engine engine;
  UiSystem::Attach(engine);
  const std::string folder = "Bench/Screens";
  for (int i = 0; i <= depth; ++i)
    Templates::Register(folder + "/S" + std::to_string(i), [i](GameObject& root) { BuildScreen(root, i > 0); });
  Canvas* canvas = WidgetBuilder::CreateCanvas("UICanvas");
  auto* manager = GameObject::Create("UIScreenManager")->AddComponent<UIScreenManager>();
  manager->uiRoot = &canvas->GetGameObject();
  manager->screenTemplateLocation = folder;
  for (int i = 0; i < depth; ++i) manager->Show("S" + std::to_string(i));
  engine.Step(1.0f / 60);
  const std::string top = "S" + std::to_string(depth);
  for (auto _ : state) {
    manager->Show(top);
    engine.Step(1.0f / 60);
    manager->Back();
    engine.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["screens_below"] = depth;
}
BENCHMARK(BM_ShowAndBack)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
