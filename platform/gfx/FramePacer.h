#pragma once
// Paces a real-time frame loop, and lets it sleep while nothing changes.
#include <chrono>

namespace platform {

/// Ends each frame of a windowed loop. While frames draw it sleeps towards the target
/// frame rate (when vsync did not already hold the frame back). Once IDLE_AFTER frames in
/// a row drew nothing (see Graphics::LastFrameDrawn), it waits for the next input or
/// window event, at most IDLE_TICK seconds, so that timers and routines still run about on
/// time while an idle game costs next to no CPU.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int IDLE_AFTER = 3;
  static constexpr float IDLE_TICK = 0.1f;

  /// `frameStart` is when the frame began, `drawn` whether it drew.
  void EndFrame(Clock::time_point frameStart, bool drawn, int targetFrameRate);
  /// Frames in a row that drew nothing.
  int IdleFrames() const { return idleFrames; }

 private:
  int idleFrames = 0;
};

}  // namespace platform
