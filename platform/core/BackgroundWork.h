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
  /// Lockstep (the default): work a frame needs is taken at a fixed frame, the main thread
  /// waiting for it if it is not done by then, so a run with a fixed frame time repeats
  /// exactly however fast the machine is. The game's real-time loop turns it off: results
  /// are then taken in the first frame in which they are ready, and no frame waits.
  static void SetLockstep(bool on);
  static bool Lockstep();
};

}  // namespace platform
