#pragma once
// The animation state machine component: plays an AnimatorController on its object.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/TrackBindings.h"
#include "platform/core/Component.h"

namespace platform {

/// Plays one state per layer of a shared controller; tracks address objects under this
/// component's object. Each frame's Update, in this order per layer: take the first
/// trigger transition whose trigger is set (any-state ones first), advance the state by
/// the frame's time (scaled, or unscaled with `unscaledTime`) × `speed` × the state's
/// speed, take exit-time transitions passed on the way (the time left over goes on in the
/// next state, so a state shorter than a frame still runs its events), apply the pose and
/// run the events passed. A state that reaches its end without a way out holds its last
/// pose. Disabling returns every layer to its default state and clears the triggers,
/// unless `keepStateOnDisable`. Copies share the controller and start in its defaults.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> shared) : controller(std::move(shared)) {}
  Animator(const Animator& other);

  /// Replaces the controller and enters its default states.
  void SetController(std::shared_ptr<const AnimatorController> value);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

  /// Enters `stateName` of `layer` at `normalizedTime` of its length (0: its start, even
  /// when it is the current state) and applies its pose at once. False (and a log line)
  /// when the layer has no such state.
  bool Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
  /// Sets a trigger; it stays set until a transition takes it or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  /// Name of the current state of `layer`; empty without a controller or such a layer.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& stateName, int layer = 0) const { return CurrentStateName(layer) == stateName; }
  bool HasState(const std::string& stateName, int layer = 0) const;
  /// Seconds the current state of `layer` has played (unwrapped for looping states).
  float CurrentStateTime(int layer = 0) const;
  /// CurrentStateTime over the state's length (0 for an empty state).
  float CurrentNormalizedTime(int layer = 0) const;

  /// Advances every layer by `seconds` of animation time; Update calls it with the frame's time.
  void Advance(float seconds);

  float speed = 1;
  bool unscaledTime = false;
  bool keepStateOnDisable = false;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;
    double time = 0;
    bool fresh = true;  // no step yet since entering: events at the entry time still run
  };
  const AnimatorState* StateOf(size_t layer) const;
  void EnsureLayers();
  void ResetLayers();
  void Enter(size_t layer, int state, double time);
  void TakeTriggerTransition(size_t layer);
  void AdvanceLayer(size_t layer, double seconds);
  /// Runs the events of `state` between the two times; false when a call changed the
  /// machine (another state entered, a reset), which ends the step.
  bool RunEvents(const AnimatorState& state, double from, double to, bool includeFrom);
  void Sample(const AnimatorState& state, double time);

  std::shared_ptr<const AnimatorController> controller;
  std::vector<LayerState> layers;
  std::vector<std::string> triggers;
  TrackBindings bindings;
  uint64_t generation = 0;  // bumped at every state entry, reset and controller change
};

}  // namespace platform
