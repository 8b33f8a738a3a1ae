/*
 * Connects a component to the running engine's services for activation, routines and delayed
 * calls. Routines and calls are registered with `this` as their owner, which is how
 * StopAllRoutines, CancelInvoke and IsInvoking pick out this component's own.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Under an inactive object only the flag changes; the engine is told nothing, as the component
  // was not active before and is not now.
  if (!owner || !owner->ActiveInHierarchy()) return;
  if (value) Engine::Get().ActivateComponent(this);
  else Engine::Get().DeactivateComponent(this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Returns 0 in place of a handle when nothing was started. Invoke has no such check and
  // schedules on an inactive object too.
  if (!owner || !owner->ActiveInHierarchy()) {
    Log::Warning("StartRoutine: '" + (owner ? owner->Name() : std::string("?")) +
                 "' is inactive; the routine was not started");
    return 0;
  }
  return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Get().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Get().Routines().StopAllOf(this); }

DelayedCallHandle Component::Invoke(std::function<void()> fn, float seconds) {
  return Engine::Get().Calls().Schedule(seconds, std::move(fn), this);
}

DelayedCallHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  return Engine::Get().Calls().Schedule(delay, std::move(fn), this, rate);
}

void Component::CancelInvoke(DelayedCallHandle handle) { Engine::Get().Calls().Cancel(handle); }

void Component::CancelInvoke() { Engine::Get().Calls().CancelAllOf(this); }

bool Component::IsInvoking() const { return Engine::Get().Calls().HasAnyOf(this); }

}  // namespace platform
