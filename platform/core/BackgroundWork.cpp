#include "platform/core/BackgroundWork.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> pending{0};
std::atomic<bool> lockstep{true};
}  // namespace

void BackgroundWork::Begin() { pending.fetch_add(1); }

void BackgroundWork::End() {
  // An End without its Begin would hide other work from a waiting script.
  int now = pending.load();
  while (now > 0 && !pending.compare_exchange_weak(now, now - 1)) {
  }
}

int BackgroundWork::Pending() { return pending.load(); }

void BackgroundWork::SetLockstep(bool on) { lockstep.store(on); }
bool BackgroundWork::Lockstep() { return lockstep.load(); }

}  // namespace platform
