/*
 * Copies a render target into a pixel pack buffer and hands the bytes over later. The constructor
 * issues the read and sets a fence behind it, Ready() polls that fence, and Take() waits on it,
 * maps the buffer and frees it. A buffer name of 0 marks a copy that failed or was already taken.
 */
#include "platform/gfx/PixelReadback.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/RenderTarget.h"

namespace platform {

PixelReadback::PixelReadback(RenderTarget& target) : width(target.Width()), height(target.Height()) {
  generation = gl::DeviceGeneration();
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
  // Four bytes a pixel, so 640 x 480 needs 1,228,800. The cast comes first so that the product is
  // not computed in int.
  glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
  target.BindForReading();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // With a pack buffer bound the last argument is an offset into it: no wait here.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  target.EndReading();
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  // Set after the read, because a fence covers only the commands issued before it.
  fence.Set();
  if (!gl::CheckErrors("PixelReadback") || !fence.IsSet()) {
    fence.Clear();
    glDeleteBuffers(1, &buffer);
    buffer = 0;
  }
}

PixelReadback::~PixelReadback() {
  if (!gl::Alive(generation)) return;
  if (buffer) glDeleteBuffers(1, &buffer);
}

bool PixelReadback::Ready() {
  if (!buffer || !gl::Alive(generation)) return true;
  return fence.Passed(false);
}

std::vector<Color32> PixelReadback::Take() {
  std::vector<Color32> pixels;
  if (!buffer || !gl::Alive(generation)) {
    Log::Warning("PixelReadback: no pixels to take");
    return pixels;
  }
  fence.Passed(true);
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
  if (const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT)) {
    pixels.resize(static_cast<size_t>(width) * height);
    std::memcpy(pixels.data(), mapped, bytes);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glDeleteBuffers(1, &buffer);
  // With the name at 0 a second Take() returns nothing and the destructor does not delete the
  // buffer again.
  buffer = 0;
  if (!gl::CheckErrors("PixelReadback::Take") || pixels.empty()) {
    Log::Warning("PixelReadback: the pixel buffer could not be read");
    pixels.clear();
  }
  return pixels;
}

}  // namespace platform
