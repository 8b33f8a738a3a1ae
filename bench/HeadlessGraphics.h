#pragma once
// The benchmarks' drawing surface: an off-screen OpenGL ES 3 context of a chosen size.
#include <memory>

#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

namespace bench {

/// A headless surface of `width` x `height` pixels with the engine's graphics attached to it;
/// null where the machine has no OpenGL ES 3 context (the graphics are then not attached).
inline std::unique_ptr<platform::GfxDevice> HeadlessGraphics(platform::Engine& engine, int width, int height) {
  platform::GfxDeviceOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  auto device = platform::GfxDevice::Create(options);
  if (device) platform::Graphics::Attach(engine);
  return device;
}

}  // namespace bench
