#pragma once
// A quit asked for by a signal (SIGTERM, SIGINT, SIGHUP) ends the program promptly even while
// one long step (an import, a compile) holds the frame loop: the loop quits at its next frame,
// and if it has not taken the quit GRACE_SECONDS after the signal the process exits there. Every file
// the game writes is replaced atomically, so ending mid-step tears nothing.
namespace app {

class QuitWatchdog {
 public:
  static constexpr double GRACE_SECONDS = 0.4;
  /// Installs the signal handlers and the deadline timer; call once, before SDL starts (SDL
  /// then leaves these signals to us).
  static void Install();
  /// Whether a quit signal has arrived. A true answer hands the quit to the caller (the frame
  /// loop, which saves and ends normally) and stands the watchdog down.
  static bool TakeRequest();
};

}  // namespace app
