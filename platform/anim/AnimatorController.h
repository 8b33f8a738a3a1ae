#pragma once
// The definition of an animation state machine: layers of named states and transitions.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

/// A named state that plays `clip` (none: an empty state of length 0) at `speed`.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
};

/// A move to the state `to`. From `from` (empty: from any state). It is taken when its
/// `trigger` is set (empty: no trigger needed) and, with `hasExitTime`, once the state has
/// played `exitTime` of its length (1 = its end; a looping state may use more than 1).
/// A transition with neither a trigger nor an exit time leaves at the state's end.
/// Taking it consumes the trigger. Moves are instant (no blending).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  bool hasExitTime = false;
  float exitTime = 1;
  /// For any-state transitions: whether it may restart the state it leads to.
  bool canTransitionToSelf = true;
};

/// One layer. The first state added is the default state, entered when the animator is
/// enabled. States are added before the transitions that name them.
class AnimatorLayer {
 public:
  explicit AnimatorLayer(std::string layerName) : name(std::move(layerName)) {}

  const std::string& Name() const { return name; }

  /// Adds a state; a repeated name is refused (logged).
  AnimatorLayer& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1);
  /// Adds a transition; one that names an unknown state is refused (logged).
  AnimatorLayer& AddTransition(AnimatorTransition transition);
  /// From `from` to `to` when `trigger` is set.
  AnimatorLayer& AddTriggerTransition(std::string from, std::string to, std::string trigger);
  /// From any state to `to` when `trigger` is set.
  AnimatorLayer& AddAnyStateTransition(std::string to, std::string trigger);
  /// From `from` to `to` once `from` has played `exitTime` of its length.
  AnimatorLayer& AddExitTransition(std::string from, std::string to, float exitTime = 1);
  /// Makes an existing state the default one.
  AnimatorLayer& SetDefaultState(const std::string& stateName);

  /// Index of the state named `stateName`, or -1.
  int FindState(const std::string& stateName) const;
  int DefaultState() const { return states.empty() ? -1 : defaultState; }
  const std::vector<AnimatorState>& States() const { return states; }

  /// A transition with its states resolved to indices (from -1: any state).
  struct Resolved {
    AnimatorTransition def;
    int from = -1;
    int to = -1;
  };
  const std::vector<Resolved>& Transitions() const { return transitions; }

 private:
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<Resolved> transitions;
  int defaultState = 0;
};

/// Layers in order; a later layer's tracks override an earlier one's on the same property.
/// Shared, immutable once in use, by every animator that plays it (copies included).
class AnimatorController {
 public:
  /// Adds a layer and returns it for building (the reference lasts until the next AddLayer).
  AnimatorLayer& AddLayer(std::string name = "Base Layer");
  size_t LayerCount() const { return layers.size(); }
  const AnimatorLayer& Layer(size_t index) const { return layers[index]; }
  AnimatorLayer& Layer(size_t index) { return layers[index]; }

 private:
  std::vector<AnimatorLayer> layers;
};

}  // namespace platform
