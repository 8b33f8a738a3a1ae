#pragma once
// Reading a render target back without stalling the frame: the copy goes into a pixel
// buffer behind a fence, and the pixels are taken once the GPU has passed the fence.
#include <vector>

#include "platform/core/Color.h"
#include "platform/gfx/GpuFence.h"

namespace platform {

class RenderTarget;

/// One read-back of a whole render target. Needs a live GfxDevice; the GL objects are
/// freed with it (or left alone when the device has gone).
class PixelReadback {
 public:
  /// Resolves `target` and starts copying its pixels; returns at once.
  explicit PixelReadback(RenderTarget& target);
  ~PixelReadback();
  PixelReadback(const PixelReadback&) = delete;
  PixelReadback& operator=(const PixelReadback&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  /// Whether Take() would not wait; never blocks. True when the copy could not be started
  /// or the device is gone (Take then gives nothing).
  bool Ready();
  /// The pixels, bottom row first, width × height of them, waiting for the GPU if need be
  /// (a second at most). Empty when the copy failed (logged); once only.
  std::vector<Color32> Take();

 private:
  int width = 0, height = 0;
  unsigned buffer = 0, generation = 0;
  GpuFence fence;
};

}  // namespace platform
