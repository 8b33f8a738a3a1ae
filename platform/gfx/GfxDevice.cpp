#include "platform/gfx/GfxDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/FreeMemory.h"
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

struct Surface {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

void Close(Surface& surface) {
  if (surface.context) SDL_GL_DeleteContext(surface.context);
  if (surface.window) SDL_DestroyWindow(surface.window);
  surface = {};
}

// Opens the window and its context with `samples` samples a pixel on the window's surface
// (1: none). False (logged when it is not about multisampling) when that cannot be had.
bool OpenSurface(const GfxDeviceOptions& options, int samples, Surface& surface) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Nothing is drawn with depth or stencil: SDL would ask for a 16-bit depth buffer (4 MB
  // at 1080 x 1920, four times that multisampled).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  const bool quiet = samples > 1;  // the caller then opens one without, and says so
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  surface.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
  if (!surface.window) {
    if (!quiet) Log::Error(std::string("GfxDevice: cannot open a window: ") + SDL_GetError());
    return false;
  }
  surface.context = SDL_GL_CreateContext(surface.window);
  if (!surface.context) {
    if (!quiet) Log::Error(std::string("GfxDevice: no OpenGL ES 3 context: ") + SDL_GetError());
    Close(surface);
    return false;
  }
  SDL_GL_MakeCurrent(surface.window, surface.context);
  if (samples > 1) {
    // A driver may give fewer samples than asked for, or none: the look needs them all.
    GLint had = 0;
    glGetIntegerv(GL_SAMPLES, &had);
    if (had != samples) {
      Close(surface);
      return false;
    }
  }
  if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return true;
}
}  // namespace

GfxDevice* GfxDevice::Current() { return current; }

std::unique_ptr<GfxDevice> GfxDevice::Create(const GfxDeviceOptions& options) {
  if (current) {
    Log::Error("GfxDevice: a device is already open");
    return nullptr;
  }
  gl::TuneHeap();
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
  // Multisampling by the window's own surface where the driver offers it: drawing goes
  // straight into it, and no separate target (four times the window's size) nor a resolved
  // copy of it is kept beside the window's buffers.
  Surface surface;
  const int samples = std::max(1, options.samples);
  const bool direct = OpenSurface(options, samples, surface);
  if (!direct) {
    if (samples == 1) return nullptr;
    Log::Info("GfxDevice: no " + std::to_string(samples) +
              "x multisampled window surface; drawing into a multisampled target instead");
    if (!OpenSurface(options, 1, surface)) return nullptr;
  }
  std::unique_ptr<GfxDevice> device(new GfxDevice());
  device->options = options;
  device->window = surface.window;
  device->context = surface.context;
  current = device.get();
  gl::SetAlive(true);
  SDL_GL_GetDrawableSize(surface.window, &device->pixelWidth, &device->pixelHeight);
  if (device->pixelWidth <= 0 || device->pixelHeight <= 0) {
    device->pixelWidth = options.width;
    device->pixelHeight = options.height;
  }
  if (direct) device->screen = RenderTarget::Window(device->pixelWidth, device->pixelHeight, samples);
  else device->screen = std::make_unique<RenderTarget>(device->pixelWidth, device->pixelHeight, samples);
  // Making the context ran a little of the driver's shader compiler, which the kernel maps
  // in whole: what later compiles need comes back as they run.
  ReleaseCleanCodePages();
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
  if (!screen->IsWindow()) {
    screen->Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->ResolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen->Width(), screen->Height(), 0, 0, pixelWidth, pixelHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  SDL_GL_SwapWindow(window);
  screen->ContentPresented();
}

}  // namespace platform
