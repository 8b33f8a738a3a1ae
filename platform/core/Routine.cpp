/*
 * Passes control between a chain of routines and the scheduler. A child takes over its parent's
 * task pointer, so a wait at any depth parks the whole chain. When a child ends its parent goes
 * on, and when the outermost routine ends the task is finished.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
  RoutineTask* task = h.promise().task;
  Engine::Get().Routines().SetWait(*task, kind, value, std::move(condition), h);
}

Routine::NestedAwaiter::~NestedAwaiter() {
  // The awaiter lives in the parent's frame, so destroying the outermost frame frees the nested
  // children too.
  if (child) child.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // After a stop or an exception the parent is not resumed; it stays suspended until its frame is
  // destroyed.
  if (p.continuation && p.task && !p.task->stopped) return p.continuation;
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("routine stopped by an exception: " + what);
  // A failed routine ends whole: the routines awaiting it do not go on.
  if (task) task->stopped = true;
}

}  // namespace platform
