#pragma once
// A queue of work posted from any thread and run on the main thread at the start of a frame.
#include <functional>

namespace platform {

class MainThread {
 public:
  /// Thread-safe. The work runs at the start of the next frame, in posting order.
  static void Post(std::function<void()> work);
  /// Runs everything posted so far (the engine calls this once per frame).
  static void Drain();
  static size_t Pending();
};

}  // namespace platform
