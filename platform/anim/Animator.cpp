/*
 * Steps each layer of a shared controller through its states. For every layer, Advance first lets
 * a set trigger move it, then spends the time in AdvanceLayer, which samples the pose, runs the
 * events passed and hops on through exit transitions. All layers share one trigger list, so a
 * trigger taken by an earlier layer is gone for the later ones. Events may call back into the
 * animator; each state entry or reset bumps `generation`, and a step that sees it changed stops at
 * once.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Zero-length states chained by exit transitions could loop for ever within a frame.
constexpr int MAX_STATES_PER_STEP = 32;
const std::string NO_NAME;
}  // namespace

// Layers, triggers and bindings are left empty on purpose; EnsureLayers builds the layers when the
// copy is first used.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      unscaledTime(other.unscaledTime),
      keepStateOnDisable(other.keepStateOnDisable),
      controller(other.controller) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
  controller = std::move(value);
  ResetLayers();
}

// Builds the layers on first use, as neither constructor does. Only the layer counts are compared,
// so a layer added to the controller later resets all of them.
void Animator::EnsureLayers() {
  if (controller && layers.size() != controller->LayerCount()) ResetLayers();
}

void Animator::ResetLayers() {
  ++generation;
  triggers.clear();
  layers.assign(controller ? controller->LayerCount() : 0, LayerState{});
  for (size_t i = 0; i < layers.size(); ++i) layers[i].state = controller->Layer(i).DefaultState();
}

// Null when the layer does not exist or has no states (index -1). The pointer leads into the
// controller and lives no longer than it.
const AnimatorState* Animator::StateOf(size_t layer) const {
  if (!controller || layer >= layers.size() || layer >= controller->LayerCount()) return nullptr;
  const auto& states = controller->Layer(layer).States();
  int s = layers[layer].state;
  return s >= 0 && s < static_cast<int>(states.size()) ? &states[s] : nullptr;
}

void Animator::Enter(size_t layer, int state, double time) {
  ++generation;
  layers[layer] = LayerState{state, time, true};
}

bool Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  EnsureLayers();
  if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers.size()) {
    Log::Warning("Animator of '" + GetGameObject().Name() + "': no layer " + std::to_string(layer) + " to play '" +
                 stateName + "'");
    return false;
  }
  int state = controller->Layer(layer).FindState(stateName);
  if (state < 0) {
    Log::Warning("Animator of '" + GetGameObject().Name() + "': no state '" + stateName + "'");
    return false;
  }
  const AnimatorState& s = controller->Layer(layer).States()[state];
  const double length = s.clip ? s.clip->Length() : 0;
  // A negative start counts as 0, and one above 1 is not capped: 0.5 of a 2 s clip enters at 1 s.
  // Only the pose is applied here; an event at the entry time waits for the next Advance.
  Enter(layer, state, std::max(0.0f, normalizedTime) * length);
  Sample(s, layers[layer].time);
  return true;
}

void Animator::SetTrigger(const std::string& name) {
  // Must come before the trigger is stored: a first-time reset clears the trigger list and would
  // drop it.
  EnsureLayers();
  if (!IsTriggerSet(name)) triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

const std::string& Animator::CurrentStateName(int layer) const {
  // Lets the default state's name be read before the first update. The time getters do not build
  // layers and give 0 until then.
  const_cast<Animator*>(this)->EnsureLayers();
  const AnimatorState* s = layer < 0 ? nullptr : StateOf(layer);
  return s ? s->name : NO_NAME;
}

bool Animator::HasState(const std::string& stateName, int layer) const {
  return controller && layer >= 0 && static_cast<size_t>(layer) < controller->LayerCount() &&
         controller->Layer(layer).FindState(stateName) >= 0;
}

float Animator::CurrentStateTime(int layer) const {
  return layer >= 0 && StateOf(layer) ? static_cast<float>(layers[layer].time) : 0.0f;
}

float Animator::CurrentNormalizedTime(int layer) const {
  const AnimatorState* s = layer < 0 ? nullptr : StateOf(layer);
  const double length = s && s->clip ? s->clip->Length() : 0;
  return length > 0 ? static_cast<float>(layers[layer].time / length) : 0.0f;
}

void Animator::Update() {
  const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  Advance(dt * speed);
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) ResetLayers();
}

void Animator::Advance(float seconds) {
  EnsureLayers();
  // A call made by an event may replace the controller; keep this one alive meanwhile.
  std::shared_ptr<const AnimatorController> keep = controller;
  // The controller is compared again for each layer, since an event of the layer before may have
  // replaced it.
  for (size_t i = 0; keep && keep == controller && i < layers.size(); ++i) {
    TakeTriggerTransition(i);
    // Negative time counts as 0, so a negative `speed` holds the pose instead of playing
    // backwards.
    AdvanceLayer(i, std::max(0.0f, seconds));
  }
}

// Takes at most one transition per call, the first match in the order added; other set triggers
// wait for a later step. Transitions with an exit time are left to AdvanceLayer, even when their
// trigger is set.
void Animator::TakeTriggerTransition(size_t layer) {
  const int current = layers[layer].state;
  if (current < 0) return;
  const AnimatorLayer& def = controller->Layer(layer);
  const AnimatorLayer::Resolved* taken = nullptr;
  // Any-state transitions are looked at before those of the current state.
  for (int pass = 0; pass < 2 && !taken; ++pass) {
    for (const auto& t : def.Transitions()) {
      const bool fromHere = pass == 0 ? t.from < 0 : t.from == current;
      if (!fromHere || t.def.hasExitTime || !IsTriggerSet(t.def.trigger)) continue;
      if (t.from < 0 && t.to == current && !t.def.canTransitionToSelf) continue;
      taken = &t;
      break;
    }
  }
  if (!taken) return;
  ResetTrigger(taken->def.trigger);
  Enter(layer, taken->to, 0);
}

// Spends `seconds` in the current state and carries what is left into the next. With 0.5 s to
// spend in a 0.3 s state at speed 2, the target is 1.0 and the exit lies at 0.3; reaching it costs
// 0.15 s, so 0.35 s goes on. Time still left after MAX_STATES_PER_STEP states is dropped.
void Animator::AdvanceLayer(size_t layer, double seconds) {
  const AnimatorLayer& def = controller->Layer(layer);
  for (int hop = 0; hop < MAX_STATES_PER_STEP; ++hop) {
    const AnimatorState* state = StateOf(layer);
    if (!state) return;
    // A copy, because the entry is overwritten below and an event may rebuild `layers`.
    const LayerState now = layers[layer];
    const double length = state->clip ? state->clip->Length() : 0;
    const double rate = std::max(0.0f, state->speed);
    const double target = now.time + seconds * rate;

    // The earliest exit point on the way; one already passed counts as reached now.
    const AnimatorLayer::Resolved* exit = nullptr;
    double exitAt = std::numeric_limits<double>::infinity();
    for (const auto& t : def.Transitions()) {
      if (t.from != now.state || !t.def.hasExitTime) continue;
      if (!t.def.trigger.empty() && !IsTriggerSet(t.def.trigger)) continue;
      const double at = std::max(now.time, static_cast<double>(t.def.exitTime) * length);
      // The strict comparison with `exitAt` lets the transition added first win a tie.
      if (at <= target + TIME_EPSILON && at < exitAt) {
        exit = &t;
        exitAt = at;
      }
    }

    // Leaving by exit time shows the exact exit pose (the end pose at an exit time of 1).
    const double end = exit ? exitAt : target;
    // Time and `fresh` are stored before the events run, so that an event reads the new time and a
    // state it enters keeps its own values.
    layers[layer].time = end;
    layers[layer].fresh = false;
    const uint64_t before = generation;
    Sample(*state, end);
    if (!RunEvents(*state, now.time, end, now.fresh) || generation != before) return;
    if (!exit) return;

    // The epsilon can place the exit just beyond the target, so the rest is kept from going below
    // 0. At rate 0 no time is used up, and dividing by it must be avoided.
    seconds = rate > 0 ? std::max(0.0, seconds - (end - now.time) / rate) : seconds;
    if (!exit->def.trigger.empty()) ResetTrigger(exit->def.trigger);
    Enter(layer, exit->to, 0);
  }
}

// Stops at the first call that changes the machine, leaving the later events of this step unrun:
// they belong to a state already left or restarted.
bool Animator::RunEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
  if (!state.clip) return true;
  std::vector<const AnimationEvent*> due;
  state.clip->CollectEvents(from, to, includeFrom, due);
  // The clip stays alive through the calls even if the controller is replaced by one.
  std::shared_ptr<const AnimationClip> keep = state.clip;
  const uint64_t before = generation;
  for (const AnimationEvent* e : due) {
    if (e->call) e->call(GetGameObject());
    if (generation != before) return false;
  }
  return true;
}

void Animator::Sample(const AnimatorState& state, double time) {
  if (state.clip) state.clip->Sample(GetGameObject(), bindings, time);
}

}  // namespace platform
