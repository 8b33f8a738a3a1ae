#pragma once
// Keeps the started routines and resumes them at their frame points.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;

/// One started routine and the routines it awaits. Internal to the scheduler.
struct RoutineTask {
  RoutineHandle id = 0;
  RefBase owner;
  uint64_t ownerId = 0;
  Routine::Handle top;
  std::coroutine_handle<> resumeAt;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::function<bool()> condition;
  uint64_t waitFrame = 0;
  uint64_t waitPass = 0;
  bool finished = false;
  bool stopped = false;
  bool running = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine at once up to its first wait; returns 0 if it already ended.
  RoutineHandle Start(Component* owner, Routine routine);
  /// A handle of a routine that ended is fine; one never handed out by this engine is
  /// refused (ApiCheck).
  void Stop(RoutineHandle handle);
  void StopAllOf(const Object* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  /// Resumes routines waiting for the next frame, for seconds or for a condition.
  void ResumeDue();
  /// Resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  /// Called by the wait awaiters.
  void SetWait(RoutineTask& task, WaitKind kind, double value, std::function<bool()> condition,
               std::coroutine_handle<> resumeAt);

 private:
  bool Issued(RoutineHandle handle, const char* call) const;
  void Resume(RoutineTask& task);
  void Reap();
  template <class Pred>
  void ResumeWhere(Pred eligible);

  std::vector<std::unique_ptr<RoutineTask>> tasks;
  RoutineHandle lastId = 0;
  uint64_t pass = 1;
  int resumeDepth = 0;
};

}  // namespace platform
