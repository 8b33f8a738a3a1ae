#pragma once
// The per-engine state of the platform's modules, one slot per state type.
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

/// Holds one instance of each module state type (the input state, the draw batcher, the
/// event system's pointers, ...). An instance is made on first use and lives until Clear
/// or the store's end, which destroy the newest first. Lookup is an index into a vector,
/// cheap enough for per-renderer calls in the render pass.
class ModuleStore {
 public:
  ModuleStore() = default;
  ~ModuleStore() { Clear(); }
  ModuleStore(const ModuleStore&) = delete;
  ModuleStore& operator=(const ModuleStore&) = delete;

  template <class T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (slot < slots.size() && slots[slot]) return *static_cast<T*>(slots[slot].get());
    return *static_cast<T*>(Make(slot, Holder(new T(), Deleter{[](void* p) { delete static_cast<T*>(p); }})));
  }
  /// Destroys every state, newest first; a state made while another is destroyed goes too.
  void Clear();

 private:
  struct Deleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* p) const { destroy(p); }
  };
  using Holder = std::unique_ptr<void, Deleter>;
  static size_t NextSlot();
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  void* Make(size_t slot, Holder state);

  std::vector<Holder> slots;
  std::vector<size_t> made;  // slots in the order their states were made
};

}  // namespace platform
