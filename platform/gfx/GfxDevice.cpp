#include "platform/gfx/GfxDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/RenderTarget.h"
#include "platform/gfx/detail/HeapTuning.h"

namespace platform {

namespace gl {
namespace {
unsigned generation = 1;
bool deviceAlive = false;
}  // namespace

bool CheckErrors(const char* where) {
  bool ok = true;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    Log::Error(std::string("GL error 0x") + std::to_string(e) + " in " + where);
    ok = false;
  }
  return ok;
}
unsigned DeviceGeneration() { return generation; }
void BumpDeviceGeneration() { ++generation; }
bool Alive(unsigned g) { return deviceAlive && g == generation; }
void SetAlive(bool alive) { deviceAlive = alive; }
}  // namespace gl

namespace {
GfxDevice* current = nullptr;
}

GfxDevice* GfxDevice::Current() { return current; }

std::unique_ptr<GfxDevice> GfxDevice::Create(const GfxDeviceOptions& options) {
  if (current) {
    Log::Error("GfxDevice: a device is already open");
    return nullptr;
  }
  gl::TuneHeapForLargeBlocks();
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Video and the GL library stay loaded for the rest of the process: reopening a device is
  // then cheap, and the driver is never unloaded under memory it still owns.
  static bool videoReady = false;
  if (!videoReady) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("GfxDevice: no video: ") + SDL_GetError());
      return nullptr;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      Log::Error(std::string("GfxDevice: no OpenGL ES library: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
    videoReady = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Everything is drawn into the screen target, which has no depth or stencil: the window
  // needs none either (SDL would ask for a 16-bit depth buffer, 4 MB at 1080 x 1920).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    Log::Error(std::string("GfxDevice: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error(std::string("GfxDevice: no OpenGL ES 3 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

  std::unique_ptr<GfxDevice> device(new GfxDevice());
  device->options = options;
  device->window = window;
  device->context = context;
  current = device.get();
  gl::SetAlive(true);
  SDL_GL_GetDrawableSize(window, &device->pixelWidth, &device->pixelHeight);
  if (device->pixelWidth <= 0 || device->pixelHeight <= 0) {
    device->pixelWidth = options.width;
    device->pixelHeight = options.height;
  }
  device->screen = std::make_unique<RenderTarget>(device->pixelWidth, device->pixelHeight, options.samples);
  return device;
}

GfxDevice::~GfxDevice() {
  if (previousFrame) glDeleteSync(static_cast<GLsync>(previousFrame));
  screen.reset();
  gl::SetAlive(false);
  gl::BumpDeviceGeneration();
  if (current == this) current = nullptr;
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  SDL_DestroyWindow(window);
}

void GfxDevice::RefreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  if (w <= 0 || h <= 0) return;
  pixelWidth = w;
  pixelHeight = h;
  screen->Resize(w, h);
}

void GfxDevice::ThrottleFrames() {
  if (previousFrame) {
    constexpr GLuint64 SECOND = 1000000000ull;  // a lost device is not waited for longer
    glClientWaitSync(static_cast<GLsync>(previousFrame), GL_SYNC_FLUSH_COMMANDS_BIT, SECOND);
    glDeleteSync(static_cast<GLsync>(previousFrame));
  }
  previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GfxDevice::Present() {
  ThrottleFrames();
  if (options.headless) {
    // Nobody sees a headless surface: screenshots read the screen target itself.
    glFlush();
    return;
  }
  screen->Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->ResolvedFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, screen->Width(), screen->Height(), 0, 0, pixelWidth, pixelHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window);
}

}  // namespace platform
