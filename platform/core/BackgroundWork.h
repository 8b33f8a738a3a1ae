#pragma once
// Work the game runs off the main thread and has not yet taken back (an import, say): a
// script can wait for it, so a scripted run repeats exactly however fast the machine is.
#include <chrono>

namespace platform {

/// Process-wide and thread-safe. Begin when work starts, End when the main thread has taken
/// its result, once each.
class BackgroundWork {
 public:
  static void Begin();
  static void End();
  /// Jobs begun and not ended.
  static int Pending();
};

}  // namespace platform
