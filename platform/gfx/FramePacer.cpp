#include "platform/gfx/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace platform {

void FramePacer::EndFrame(Clock::time_point frameStart, bool drawn, int targetFrameRate) {
  idleFrames = drawn ? 0 : idleFrames + 1;
  const float spent = std::chrono::duration<float>(Clock::now() - frameStart).count();
  if (idleFrames >= IDLE_AFTER) {
    // A null event leaves what arrives in the queue for the input source.
    const int ms = static_cast<int>(std::max(0.0f, IDLE_TICK - spent) * 1000.0f);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    return;
  }
  // vsync paces the loop; without it, sleep towards the target frame rate.
  const float target = 1.0f / static_cast<float>(std::max(1, targetFrameRate));
  if (!drawn || spent < target * 0.5f) std::this_thread::sleep_for(std::chrono::duration<float>(target - spent));
}

}  // namespace platform
