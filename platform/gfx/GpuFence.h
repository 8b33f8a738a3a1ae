#pragma once
// A mark in the GL command stream, to learn without waiting whether the work before it is done.

namespace platform {

/// Set after some drawing; Passed tells whether the GPU (or a software rasteriser's threads)
/// has finished everything before the mark. Freed with the object, or left alone once the
/// device that made it has gone.
class GpuFence {
 public:
  GpuFence() = default;
  ~GpuFence() { Clear(); }
  GpuFence(const GpuFence&) = delete;
  GpuFence& operator=(const GpuFence&) = delete;

  /// Marks the commands given so far (dropping an earlier mark) and sends them on.
  void Set();
  /// Whether the work before the mark is done; with `wait`, waits for it (a second at most).
  /// True when no mark is set or its device has gone.
  bool Passed(bool wait);
  void Clear();
  /// Whether a mark is waiting to be passed (Set made one and it has not passed yet).
  bool IsSet() const { return sync != nullptr; }

 private:
  void* sync = nullptr;
  unsigned generation = 0;
};

}  // namespace platform
