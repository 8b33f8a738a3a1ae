#pragma once
// An engine with the widget layer and a scripted finger, on a screen of a chosen size.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/widgets/Widgets.h"

namespace platform::testing {

/// Plays one queued action per frame into the input sink.
class QueueSource : public InputSource {
 public:
  std::deque<std::function<void(InputSink&)>> frames;
  void Poll(float, InputSink& sink) override {
    if (frames.empty()) return;
    auto f = std::move(frames.front());
    frames.pop_front();
    if (f) f(sink);
  }
};

class WidgetTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    Display::SetOverride(1080, 1920);
    engine = std::make_unique<Engine>();
    source = std::make_shared<QueueSource>();
    Input::Attach(*engine, source);
    UiSystem::Attach(*engine);
    canvas = WidgetBuilder::CreateCanvas("Canvas");
  }
  void TearDown() override {
    engine.reset();
    Display::SetOverride(0, 0);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(FRAME);
  }
  /// Queues finger 0 actions, one per frame, then runs those frames.
  void Down(Vec2 p) {
    Run([p](InputSink& s) { s.FingerDown(0, p); });
  }
  void MoveTo(Vec2 p) {
    Run([p](InputSink& s) { s.FingerMove(0, p); });
  }
  void Up(Vec2 p) {
    Run([p](InputSink& s) { s.FingerUp(0, p); });
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
    Step();
  }
  /// Down at `from`, `steps` moves to `to` (one per frame), up at `to`.
  void Drag(Vec2 from, Vec2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
  }
  void Run(std::function<void(InputSink&)> action) {
    source->frames.push_back(std::move(action));
    Step();
  }

  GameObject& Root() { return canvas->GetGameObject(); }

  std::unique_ptr<Engine> engine;
  std::shared_ptr<QueueSource> source;
  Canvas* canvas = nullptr;
};

}  // namespace platform::testing
