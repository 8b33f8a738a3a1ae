/*
 * Keeps delayed calls in one list and runs those whose time has come. Schedule appends an entry,
 * the cancel methods only mark entries, and RunDue, called once per frame by Engine::Step, runs
 * the due ones and then erases the marked ones. Because erasing waits until the end, callbacks may
 * schedule and cancel while others run.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ApiCheck.h"
#include "platform/core/Time.h"

namespace platform {

DelayedCallHandle DelayedCalls::Schedule(float seconds, std::function<void()> fn, const Object* owner, float repeat,
                                         bool unscaled) {
  if (!fn) return 0;
  // NaN, infinite and negative delays become 0, which means the first RunDue of a later frame.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (!std::isfinite(repeat) || repeat < 0) repeat = 0;
  const double now = unscaled ? Time::UnscaledTime() : Time::GameTime();
  // An ownerId of 0 marks a call without an owner, so RunDue can tell it from one whose owner is
  // gone.
  entries.push_back({++lastId, RefBase(owner), owner ? owner->InstanceId() : 0, now + seconds, repeat, unscaled,
                     Time::FrameCount(), std::move(fn)});
  return lastId;
}

void DelayedCalls::Cancel(DelayedCallHandle handle) {
  if (!Issued(handle, "Cancel")) return;
  for (auto& e : entries)
    if (e.id == handle) e.cancelled = true;
}

void DelayedCalls::CancelAllOf(const Object* owner) {
  if (!owner) return;
  for (auto& e : entries)
    if (e.ownerId == owner->InstanceId()) e.cancelled = true;
}

void DelayedCalls::CancelAll() {
  for (auto& e : entries) e.cancelled = true;
}

bool DelayedCalls::Issued(DelayedCallHandle handle, const char* call) const {
  // Ids count up from 1, so a handle up to lastId was issued; 0 also passes and matches no entry.
  if (handle <= lastId) return true;  // the message is only built for a bad handle
  return ApiCheck(false, std::string("DelayedCalls::") + call + ": handle " + std::to_string(handle) +
                             " was never handed out by this engine");
}

bool DelayedCalls::IsPending(DelayedCallHandle handle) const {
  if (!Issued(handle, "IsPending")) return false;
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == handle && !e.cancelled; });
}

bool DelayedCalls::HasAnyOf(const Object* owner) const {
  return owner && std::any_of(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.ownerId == owner->InstanceId() && !e.cancelled; });
}

size_t DelayedCalls::Count() const {
  return std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.cancelled; });
}

void DelayedCalls::RunDue() {
  const double now = Time::GameTime();
  const double realNow = Time::UnscaledTime();
  const uint64_t frame = Time::FrameCount();
  auto isDue = [&](const Entry& e) { return !e.cancelled && e.frame < frame && (e.unscaled ? realNow : now) >= e.due; };
  // Collect the due ids first: calls may schedule or cancel others while they run.
  std::vector<std::pair<double, DelayedCallHandle>> due;
  for (const auto& e : entries)
    if (isDue(e)) due.emplace_back(e.due, e.id);
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (const auto& dueEntry : due) {
    const DelayedCallHandle id = dueEntry.second;
    // Looked up afresh by id, since an earlier callback may have grown the vector or cancelled
    // this entry.
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries.end() || it->cancelled) continue;
    if (it->ownerId != 0 && it->owner.RawGet() == nullptr) {
      it->cancelled = true;
      continue;
    }
    // Copied out because fn may schedule a call, and a growing vector would move the function
    // while it runs.
    std::function<void()> fn = it->fn;
    if (it->repeat > 0) {
      // Counts from the old due time, so lateness does not add up: due at 1.0 with a rate of 0.5
      // and run at 1.2, it is next due at 1.5.
      it->due += it->repeat;
      it->frame = frame;  // at most once per frame
    } else {
      it->cancelled = true;
    }
    fn();
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.cancelled; }),
                entries.end());
}

}  // namespace platform
