// Cost of one frame of animation: many animated panels (state machines with colour, alpha and
// scale tracks), spinners (looping clips) and popup-like scale tweens, stepped at 60 frames a
// second. Reported per frame and per animated object.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"

using namespace platform;

namespace {

class BenchTint : public Component, public ColorTarget {
 public:
  Color color = Color::White();
  Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(const Color& c) override { color = c; }
};

std::shared_ptr<AnimatorController> PanelController() {
  auto pulse = std::make_shared<AnimationClip>("Pulse");
  pulse->SetLoop(true)
      .AddTrack(
          AnimationTrack("Box", AnimatedProperty::LocalScale).Key(0, 1.0f).Key(0.5f, 1.1f, Ease::OutBack).Key(1, 1.0f))
      .AddTrack(AnimationTrack("Box/Label", AnimatedProperty::Alpha).Key(0, 1.0f).Key(1, 0.5f))
      .AddTrack(AnimationTrack("Box/Label", AnimatedProperty::Color).Key(0, Color::White()).Key(1, Color{1, 0, 0, 1}));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Pulse", pulse).AddState("Idle").AddAnyStateTransition("Idle", "Stop");
  return controller;
}

void BM_AnimationFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  auto controller = PanelController();
  auto spin = std::make_shared<AnimationClip>("Spin");
  spin->SetLoop(true).AddTrack(AnimationTrack("", AnimatedProperty::RotationZ).Key(0, 0.0f).Key(1, 360.0f));
  std::vector<GameObject*> boxes;
  for (int i = 0; i < count; ++i) {
    GameObject* panel = GameObject::Create("Panel");
    GameObject* box = GameObject::Create("Box", panel);
    GameObject::Create("Label", box)->AddComponent<BenchTint>();
    panel->AddComponent<Animator>(controller);
    auto* player = box->AddComponent<ClipPlayer>();
    player->AddClip(spin);
    player->Play("Spin");
    boxes.push_back(box);
  }
  int frame = 0;
  for (auto _ : state) {
    // A new wave of popup tweens every half second keeps the tween list full.
    if (frame++ % 30 == 0)
      for (GameObject* box : boxes) Tweener::Scale(box, Vec3{1.2f}, 0.25f).SetEase(Ease::OutBack);
    engine.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["objects"] = count;
}

}  // namespace

BENCHMARK(BM_AnimationFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
