#include "platform/core/BackgroundWork.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> pending{0};
}

void BackgroundWork::Begin() { pending.fetch_add(1); }

void BackgroundWork::End() {
  // An End without its Begin would hide other work from a waiting script.
  int now = pending.load();
  while (now > 0 && !pending.compare_exchange_weak(now, now - 1)) {
  }
}

int BackgroundWork::Pending() { return pending.load(); }

}  // namespace platform
