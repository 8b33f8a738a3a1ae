/*
 * Answers the screen size in pixels from the first source that applies: an override, then the
 * current graphics device, then the fixed fallback.
 */
#include "platform/widgets/Display.h"

#include "platform/core/ReferenceScreen.h"
#include "platform/gfx/GfxDevice.h"

namespace platform {

namespace {
int overrideWidth = 0, overrideHeight = 0;
// Without a device the display has the reference layout's size in pixels.
constexpr int FALLBACK_WIDTH = static_cast<int>(ReferenceScreen::WIDTH);
constexpr int FALLBACK_HEIGHT = static_cast<int>(ReferenceScreen::HEIGHT);
}  // namespace

int Display::PixelWidth() {
  // The override wins even while a device exists.
  if (overrideWidth > 0) return overrideWidth;
  if (GfxDevice* d = GfxDevice::Current()) return d->PixelWidth();
  return FALLBACK_WIDTH;
}

int Display::PixelHeight() {
  if (overrideHeight > 0) return overrideHeight;
  if (GfxDevice* d = GfxDevice::Current()) return d->PixelHeight();
  return FALLBACK_HEIGHT;
}

void Display::SetOverride(int w, int h) {
  // One non-positive value drops both, so (800, 0) clears the override.
  if (w > 0 && h > 0) {
    overrideWidth = w;
    overrideHeight = h;
  } else {
    overrideWidth = overrideHeight = 0;
  }
}

}  // namespace platform
