/*
 * Builds the state machine that animators play, turning state names into indices as transitions
 * are added. The other transition helpers all go through AddTransition, which does the checking.
 * States are only ever appended, so an index stays valid once resolved. A refused call logs an
 * error and still returns the layer, so a chain of calls goes on.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace platform {

AnimatorLayer& AnimatorLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (FindState(stateName) >= 0) {
    Log::Error("Animator layer '" + name + "': state '" + stateName + "' exists already");
    return *this;
  }
  states.push_back(AnimatorState{std::move(stateName), std::move(clip), speed});
  return *this;
}

AnimatorLayer& AnimatorLayer::AddTransition(AnimatorTransition transition) {
  Resolved r;
  r.from = transition.from.empty() ? -1 : FindState(transition.from);
  r.to = FindState(transition.to);
  // -1 in `r.from` stands both for any state and for a name not found; only an empty `from` makes
  // it valid.
  if (r.to < 0 || (!transition.from.empty() && r.from < 0)) {
    Log::Error("Animator layer '" + name + "': transition '" + transition.from + "' -> '" + transition.to +
               "' names an unknown state");
    return *this;
  }
  // A trigger transition given an empty trigger also ends up here and leaves at the state's end.
  // Afterwards, a stored transition without an exit time is sure to have a trigger.
  if (transition.trigger.empty() && !transition.hasExitTime) {
    transition.hasExitTime = true;
    transition.exitTime = 1;
  }
  // Moved only now, as the checks and the error message above still read its names.
  r.def = std::move(transition);
  transitions.push_back(std::move(r));
  return *this;
}

AnimatorLayer& AnimatorLayer::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  return AddTransition(std::move(t));
}

AnimatorLayer& AnimatorLayer::AddAnyStateTransition(std::string to, std::string trigger) {
  return AddTriggerTransition("", std::move(to), std::move(trigger));
}

AnimatorLayer& AnimatorLayer::AddExitTransition(std::string from, std::string to, float exitTime) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return AddTransition(std::move(t));
}

AnimatorLayer& AnimatorLayer::SetDefaultState(const std::string& stateName) {
  int index = FindState(stateName);
  // On an unknown name the earlier default stays in force.
  if (index < 0) Log::Error("Animator layer '" + name + "': no state '" + stateName + "' to make the default");
  else defaultState = index;
  return *this;
}

int AnimatorLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
  layers.emplace_back(std::move(name));
  return layers.back();
}

}  // namespace platform
