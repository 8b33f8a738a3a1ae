/*
 * Owns the started routines and decides when each goes on. Start runs a routine up to its first
 * wait, which SetWait records on the task; the two frame-point calls then resume the tasks whose
 * wait is over. Stopping only marks a task. Reap destroys marked and finished tasks, and runs only
 * while resumeDepth is 0, so a frame is not freed while it is executing.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/ApiCheck.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto task = std::make_unique<RoutineTask>();
  task->id = ++lastId;
  task->owner = RefBase(owner);
  // The id outlives the owner, whose handle then reads empty; 0 marks a task started without an
  // owner.
  task->ownerId = owner ? owner->InstanceId() : 0;
  task->top = routine.Release();
  task->top.promise().task = task.get();
  task->resumeAt = task->top;
  RoutineTask& ref = *task;
  tasks.push_back(std::move(task));
  Resume(ref);
  // Read the task before Reap, which may free it.
  RoutineHandle id = ref.id;
  bool alive = !ref.finished && !ref.stopped;
  if (resumeDepth == 0) Reap();
  return alive ? id : 0;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.finished || task.stopped) return;
  // An empty handle alone is not enough to stop: ownerless tasks have one too, and they keep
  // running.
  if (task.owner.RawGet() == nullptr && task.ownerId != 0) {
    task.stopped = true;
    return;
  }
  // Old wait data is cleared before resuming, because the routine may call SetWait for its next
  // wait before resume() returns.
  std::coroutine_handle<> h = std::exchange(task.resumeAt, {});
  task.wait = WaitKind::None;
  task.condition = nullptr;
  if (!h) return;
  task.running = true;
  ++resumeDepth;
  h.resume();
  --resumeDepth;
  task.running = false;
}

void RoutineScheduler::SetWait(RoutineTask& task, WaitKind kind, double value, std::function<bool()> condition,
                               std::coroutine_handle<> resumeAt) {
  task.wait = kind;
  task.condition = std::move(condition);
  task.resumeAt = resumeAt;
  task.waitFrame = Time::FrameCount();
  task.waitPass = pass;
  // A wait of 2 seconds set at game time 10 is due from 12 on.
  if (kind == WaitKind::Seconds) task.until = Time::GameTime() + value;
  if (kind == WaitKind::SecondsRealtime) task.until = Time::UnscaledTime() + value;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred eligible) {
  // The first pass is number 2. A wait set before it carries 1 and may be resumed; one set during
  // it carries 2 and is held for a later pass.
  const uint64_t thisPass = ++pass;
  // Walk a snapshot of ids: routines started or stopped while others run are safe.
  std::vector<RoutineHandle> ids;
  ids.reserve(tasks.size());
  for (const auto& t : tasks) ids.push_back(t->id);
  for (RoutineHandle id : ids) {
    auto it = std::find_if(tasks.begin(), tasks.end(), [id](const auto& t) { return t->id == id; });
    if (it == tasks.end()) continue;
    RoutineTask& t = **it;
    if (t.finished || t.stopped || t.running || t.waitPass >= thisPass) continue;
    if (eligible(t)) Resume(t);
  }
  if (resumeDepth == 0) Reap();
}

void RoutineScheduler::ResumeDue() {
  const uint64_t frame = Time::FrameCount();
  const double now = Time::GameTime();
  const double realNow = Time::UnscaledTime();
  ResumeWhere([&](RoutineTask& t) {
    switch (t.wait) {
      case WaitKind::NextFrame:
        // A wait set in frame 5 is due from frame 6; the same test makes a wait of 0 seconds last
        // into the next frame.
        return t.waitFrame < frame;
      case WaitKind::Seconds:
        return t.waitFrame < frame && now >= t.until;
      case WaitKind::SecondsRealtime:
        return t.waitFrame < frame && realNow >= t.until;
      case WaitKind::Until:
        // No frame test here: a condition set earlier in this frame can already resume its
        // routine.
        return t.condition && t.condition();
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](RoutineTask& t) { return t.wait == WaitKind::EndOfFrame; });
}

bool RoutineScheduler::Issued(RoutineHandle handle, const char* call) const {
  // Ids count up from 1, so any handle up to lastId passes. 0 passes as well and matches no task.
  if (handle <= lastId) return true;  // the message is only built for a bad handle
  return ApiCheck(false, std::string("RoutineScheduler::") + call + ": handle " + std::to_string(handle) +
                             " was never handed out by this engine");
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!Issued(handle, "Stop")) return;
  // A routine that stops itself still runs on to its next wait or its end, and is reaped after
  // that.
  for (auto& t : tasks)
    if (t->id == handle) t->stopped = true;
  if (resumeDepth == 0) Reap();
}

void RoutineScheduler::StopAllOf(const Object* owner) {
  if (!owner) return;
  const uint64_t id = owner->InstanceId();
  for (auto& t : tasks)
    if (t->ownerId == id) t->stopped = true;
  if (resumeDepth == 0) Reap();
}

void RoutineScheduler::StopAll() {
  for (auto& t : tasks) t->stopped = true;
  if (resumeDepth == 0) Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!Issued(handle, "IsRunning")) return false;
  for (const auto& t : tasks)
    if (t->id == handle) return !t->finished && !t->stopped;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& t : tasks) n += !t->finished && !t->stopped;
  return n;
}

void RoutineScheduler::Reap() {
  // Destroying a frame runs destructors of its locals, which may stop other routines;
  // take the dead tasks out first so that the list is never changed under us.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  for (auto it = tasks.begin(); it != tasks.end();) {
    // Dead tasks stay listed until this runs, which is why IsRunning and Count test the flags as
    // well.
    if (((*it)->finished || (*it)->stopped) && !(*it)->running) {
      dead.push_back(std::move(*it));
      it = tasks.erase(it);
    } else {
      ++it;
    }
  }
  // With the depth raised, a Stop called from a local's destructor only marks its task, which a
  // later Reap collects.
  ++resumeDepth;
  for (auto& t : dead)
    if (t->top) t->top.destroy();
  --resumeDepth;
}

}  // namespace platform
