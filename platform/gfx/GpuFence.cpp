#include "platform/gfx/GpuFence.h"

#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {
constexpr GLuint64 SECOND_NS = 1000000000ull;  // a lost device is not waited for longer
}

void GpuFence::Set() {
  Clear();
  sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  generation = gl::DeviceGeneration();
  // The fence only passes once the commands before it have been sent.
  glFlush();
}

bool GpuFence::Passed(bool wait) {
  if (!sync || !gl::Alive(generation)) return true;
  const GLenum status = glClientWaitSync(static_cast<GLsync>(sync), 0, wait ? SECOND_NS : 0);
  if (status == GL_TIMEOUT_EXPIRED && !wait) return false;
  Clear();
  return true;
}

void GpuFence::Clear() {
  if (sync && gl::Alive(generation)) glDeleteSync(static_cast<GLsync>(sync));
  sync = nullptr;
}

}  // namespace platform
