#include "platform/core/detail/ModuleStore.h"

#include <atomic>

namespace platform {

size_t ModuleStore::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void* ModuleStore::Make(size_t slot, Holder state) {
  if (slot >= slots.size()) slots.resize(slot + 1);
  slots[slot] = std::move(state);
  made.push_back(slot);
  return slots[slot].get();
}

void ModuleStore::Clear() {
  while (!made.empty()) {
    const size_t slot = made.back();
    made.pop_back();
    // Out of its slot before it goes: a destructor that looks states up sees it gone (and
    // whatever it makes is pushed onto `made` and destroyed by this loop too).
    Holder doomed = std::move(slots[slot]);
    doomed.reset();
  }
}

}  // namespace platform
