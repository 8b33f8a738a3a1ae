#pragma once
// Calls run after a delay of game time, once or repeating.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

/// Identifies a scheduled call; 0 means none.
using DelayedCallHandle = uint64_t;

class DelayedCalls {
 public:
  /// Runs `fn` once `seconds` of game time (unscaled time with `unscaled`) have passed,
  /// at the earliest in the next frame; then every `repeat` seconds when `repeat` > 0.
  /// With an `owner`, the call is dropped once the owner is destroyed.
  DelayedCallHandle Schedule(float seconds, std::function<void()> fn, const Object* owner = nullptr,
                             float repeat = 0.0f, bool unscaled = false);
  /// A handle of a call that ran or was cancelled is fine; one never handed out by this
  /// engine (a handle kept from another engine, a made-up number) is refused (ApiCheck).
  void Cancel(DelayedCallHandle handle);
  void CancelAllOf(const Object* owner);
  void CancelAll();
  bool IsPending(DelayedCallHandle handle) const;
  bool HasAnyOf(const Object* owner) const;
  size_t Count() const;

  /// Runs every call that is due, in the order they fall due (ties in scheduling order).
  void RunDue();

 private:
  bool Issued(DelayedCallHandle handle, const char* call) const;
  struct Entry {
    DelayedCallHandle id;
    RefBase owner;
    uint64_t ownerId;
    double due;
    float repeat;
    bool unscaled;
    uint64_t frame;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Entry> entries;
  DelayedCallHandle lastId = 0;
};

}  // namespace platform
