#pragma once
// The game clock of the running engine.
#include <cstdint>

namespace platform {

/// Read-only view of the clock; the engine advances it once per frame.
class Time {
 public:
  /// Seconds of scaled game time since the engine started.
  static double GameTime();
  /// Scaled seconds of the current frame (0 while the time scale is 0).
  static float DeltaTime();
  static double UnscaledTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  /// Values below 0 are taken as 0.
  static void SetTimeScale(float scale);
  /// The fixed step of the fixed update phase: 0.02 s.
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  /// Frames started since the engine began (the first frame is 1).
  static uint64_t FrameCount();
  /// Frame rate the window loop aims at; the game may change it (default 60).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  /// True while the fixed update phase runs (DeltaTime then reads the fixed step).
  static bool InFixedStep();
};

}  // namespace platform
