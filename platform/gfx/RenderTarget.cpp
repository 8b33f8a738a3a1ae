/*
 * Manages the GL framebuffers behind off-screen targets and the window surface. An off-screen
 * target draws into a multisampled renderbuffer, or straight into its texture with one sample;
 * BindForDrawing() marks it dirty and Resolve() does work only when that mark is set. The window
 * target draws without buffers of its own and makes a temporary copy just to read a multisampled
 * back buffer. BindForReading() and EndReading() go in pairs, since the second unbinds and frees
 * that copy.
 */
#include "platform/gfx/RenderTarget.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {
RenderTarget* activeTarget = nullptr;
}

RenderTarget::RenderTarget(int w, int h, int s)
    : width(std::max(1, w)), height(std::max(1, h)), samples(std::max(1, s)) {
  Create();
}

RenderTarget::RenderTarget(WindowTag, int w, int h, int s)
    : width(std::max(1, w)), height(std::max(1, h)), samples(std::max(1, s)), window(true) {}

std::unique_ptr<RenderTarget> RenderTarget::Window(int w, int h, int s) {
  return std::unique_ptr<RenderTarget>(new RenderTarget(WindowTag{}, w, h, s));
}

RenderTarget::~RenderTarget() {
  // Otherwise Active() would hand out a dangling pointer.
  if (activeTarget == this) activeTarget = nullptr;
  Release();
}

void RenderTarget::Resize(int newWidth, int newHeight) {
  newWidth = std::max(1, newWidth);
  newHeight = std::max(1, newHeight);
  // Compared after clamping, so asking a 1 x 1 target for 0 x 0 changes nothing and keeps its
  // picture.
  if (newWidth == width && newHeight == height) return;
  holdsPicture = false;
  Release();
  width = newWidth;
  height = newHeight;
  if (!window) Create();
}

void RenderTarget::Create() {
  generation = gl::DeviceGeneration();
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Lowered to what the driver offers: 8 samples with a limit of 4 become 4. The lowered value is
  // stored, so a later Create() starts from it.
  samples = std::min(samples, std::max(1, static_cast<int>(maxSamples)));
  CreateResolved();
  if (samples > 1) {
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  }
  // Checks and then clears whichever framebuffer was bound last: the multisampled one if it was
  // made, otherwise the one CreateResolved() left bound.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("RenderTarget: framebuffer incomplete");
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  holdsPicture = true;
  gl::CheckErrors("RenderTarget::Create");
}

// The single-sampled texture and its framebuffer, left bound.
void RenderTarget::CreateResolved() {
  glGenTextures(1, &resolveTexture);
  glBindTexture(GL_TEXTURE_2D, resolveTexture);
  // This storage is immutable, so a new size needs a new texture, which Resize() gets through
  // Release() and Create().
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
}

void RenderTarget::Release() {
  if (!gl::Alive(generation)) return;
  if (drawFbo) glDeleteFramebuffers(1, &drawFbo);
  if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
  if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
  if (resolveTexture) glDeleteTextures(1, &resolveTexture);
  // BindForDrawing() and Resolve() choose their path by testing these names, so they must not
  // outlive the objects.
  drawFbo = colorBuffer = resolveFbo = resolveTexture = 0;
}

void RenderTarget::BindForDrawing() {
  // A resolved copy of the window is out of date once it is drawn into.
  if (window && resolveFbo) Release();
  // For the window both names are 0 here, which binds the default framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo ? drawFbo : resolveFbo);
  glViewport(0, 0, width, height);
  dirty = true;
  holdsPicture = true;
}

void RenderTarget::Resolve() {
  if (window) {
    // Reads of a multisampled back buffer need not resolve it (llvmpipe's give one sample).
    if (samples == 1 || resolveFbo) return;
    generation = gl::DeviceGeneration();
    CreateResolved();
    // CreateResolved() left the copy bound for both reading and drawing. Only the read side goes
    // back to the window, so the blit runs from window to copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::CheckErrors("RenderTarget::Resolve");
    return;
  }
  if (!dirty) return;
  dirty = false;
  // With one sample the drawing went straight into the texture, so there is nothing to blit.
  if (!drawFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
  // The two rectangles must match: OpenGL ES 3.0 rejects a blit from a multisampled source that
  // moves or scales.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForReading() {
  Resolve();
  // For a single-sampled window the name is still 0, so the back buffer itself is read.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
}

void RenderTarget::EndReading() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (window) Release();
}

RenderTarget* RenderTarget::Active() { return activeTarget; }
void RenderTarget::SetActive(RenderTarget* target) { activeTarget = target; }

}  // namespace platform
