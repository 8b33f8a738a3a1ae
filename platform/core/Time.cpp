/*
 * Reads and changes the clock of the current engine. The engine is looked up on each call, so no
 * clock pointer is held between calls. Without an engine, getters return neutral values and
 * setters do nothing.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {
namespace {
Engine::Clock* ClockOrNull() {
  Engine* e = Engine::Current();
  return e ? &e->GetClock() : nullptr;
}
}  // namespace

double Time::GameTime() {
  auto* c = ClockOrNull();
  return c ? c->gameTime : 0;
}
float Time::DeltaTime() {
  auto* c = ClockOrNull();
  if (!c) return 0;
  // Code shared by both update phases can thus use DeltaTime in either one.
  return c->inFixedStep ? FIXED_DELTA_TIME : c->deltaTime;
}
double Time::UnscaledTime() {
  auto* c = ClockOrNull();
  return c ? c->unscaledTime : 0;
}
float Time::UnscaledDeltaTime() {
  auto* c = ClockOrNull();
  return c ? c->unscaledDeltaTime : 0;
}
float Time::TimeScale() {
  auto* c = ClockOrNull();
  // 1 means normal speed, so code scaling by it still works without an engine.
  return c ? c->timeScale : 1;
}
void Time::SetTimeScale(float scale) {
  // With 0 as the first argument, a NaN scale also ends up as 0.
  if (auto* c = ClockOrNull()) c->timeScale = std::max(0.0f, scale);
}
uint64_t Time::FrameCount() {
  auto* c = ClockOrNull();
  return c ? c->frameCount : 0;
}
int Time::TargetFrameRate() {
  auto* c = ClockOrNull();
  return c ? c->targetFrameRate : 60;
}
void Time::SetTargetFrameRate(int fps) {
  if (auto* c = ClockOrNull()) c->targetFrameRate = fps;
}
bool Time::InFixedStep() {
  auto* c = ClockOrNull();
  return c && c->inFixedStep;
}

}  // namespace platform
