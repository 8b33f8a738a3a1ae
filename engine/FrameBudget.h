#pragma once
// How much of a long job one frame takes on.
#include <chrono>

#include "platform/core/BackgroundWork.h"

/// In real time a frame's share is a time, so frames stay short however slow the machine
/// is; in lockstep runs (see platform::BackgroundWork) it is a count of items, so that such
/// runs repeat exactly.
class FrameBudget {
 public:
  FrameBudget(double milliseconds, int itemsInLockstep)
      : share(std::chrono::duration<double, std::milli>(milliseconds)), items(itemsInLockstep) {}
  /// Starts the frame's share.
  void NewFrame() {
    start = std::chrono::steady_clock::now();
    done = 0;
  }
  /// Counts one item done; true once the frame's share is used up.
  bool Spent() {
    ++done;
    return Used(1.0);
  }
  /// Whether at least `fraction` of the frame's share is used.
  bool Used(double fraction) const {
    if (platform::BackgroundWork::Lockstep()) return done >= fraction * items;
    return std::chrono::steady_clock::now() - start >= fraction * share;
  }

 private:
  std::chrono::duration<double, std::milli> share;
  int items;
  int done = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
