/*
 * Holds a picture on the CPU, as RGBA pixels or single alpha bytes, and mirrors it to a GL texture
 * lazily. Edits change the CPU copy and raise a version number, some at once and some through
 * Apply; Bind compares that number with the last uploaded one and sends what is pending. With both
 * CPU arrays empty the picture lives on the GPU alone, filled by copies from a render target. At
 * most one of the two arrays holds data, and which one decides the GL format. The device
 * generation stored with the GL name tells whether that name still belongs to the live device.
 */
#include "platform/gfx/Texture.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/RenderTarget.h"
#include "platform/gfx/detail/ImageFile.h"

namespace platform {

namespace {
// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int w, int h)
    : width(std::max(1, w)),
      height(std::max(1, h)),
      pixels(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0)),
      id(nextTextureId++) {}

std::shared_ptr<Texture> Texture::CreateAlpha(int w, int h) {
  // The constructor makes an RGBA picture, so a tiny one is built and its storage exchanged. The
  // pixels must end up empty, as the two arrays exclude each other, and all rows start out marked
  // as written.
  std::shared_ptr<Texture> texture(new Texture(1, 1));
  texture->width = std::max(1, w);
  texture->height = std::max(1, h);
  texture->pixels = {};
  texture->alpha.assign(static_cast<size_t>(texture->width) * texture->height, 0);
  texture->alphaHigh = texture->height;
  return texture;
}

namespace {
std::atomic<uint64_t> textureEdits{0};

// Where the bound texture's sampled channels come from.
void Swizzle(GLint r, GLint g, GLint b, GLint a) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, r);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, g);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, b);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, a);
}
}  // namespace

uint64_t Texture::Edits() { return textureEdits; }

void Texture::Touch() {
  // Several changes between two binds raise this several times but cost one upload.
  ++version;
  // Only a picture already on the GPU can be on screen; a new one shows through whatever
  // starts drawing it (a renderer's look, a widget), which is a change of its own.
  if (glName) ++textureEdits;
}

Texture::~Texture() {
  // A name from an earlier device is left alone: it went with that device, and the same number may
  // now belong to another texture.
  if (glName && gl::Alive(generation)) glDeleteTextures(1, &glName);
}

void Texture::SetFilter(FilterMode mode) {
  if (mode == filter) return;
  filter = mode;
  Touch();
}

Color32 Texture::GetPixel(int x, int y) const {
  if (pixels.empty() && alpha.empty()) return Color32(0, 0, 0, 0);
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Widened before multiplying, so large pictures do not overflow int.
  const size_t at = static_cast<size_t>(y) * width + x;
  return alpha.empty() ? pixels[at] : Color32(255, 255, 255, alpha[at]);
}

void Texture::SetAlphaBlock(int x, int y, int w, int h, std::span<const uint8_t> values) {
  if (alpha.empty() || w <= 0 || h <= 0 || values.size() < static_cast<size_t>(w) * h) {
    Log::Warning("Texture::SetAlphaBlock: not an alpha picture, or fewer values than the block");
    return;
  }
  const int x0 = std::max(0, x), x1 = std::min(width, x + w);
  const int y0 = std::max(0, y), y1 = std::min(height, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  // The source index skips what was clipped off: a block 4 wide at x = -1 has x0 = 0, so each row
  // is read from its second value, 3 values long.
  for (int row = y0; row < y1; ++row)
    std::copy_n(values.begin() + static_cast<ptrdiff_t>(row - y) * w + (x0 - x), x1 - x0,
                alpha.begin() + static_cast<ptrdiff_t>(row) * width + x0);
  // The written rows form one half-open range, empty when high equals low. Rows 10 to 14 followed
  // by 2 to 5 give 2 to 14; an empty range starts at y0, since its low of 0 would drag in every
  // row below.
  alphaLow = alphaHigh > alphaLow ? std::min(alphaLow, y0) : y0;
  alphaHigh = std::max(alphaHigh, y1);
  Touch();
}

void Texture::SetPixel(int x, int y, Color32 c) {
  // Alpha and GPU-only pictures have no pixels here, so writes to them are dropped. The version
  // stays as it is until Apply, which lets many writes share one upload.
  if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * width + x] = c;
}

void Texture::SetPixels(std::span<const Color32> newPixels) {
  if (IsAlpha()) {
    Log::Warning("Texture::SetPixels: an alpha picture takes SetAlphaBlock");
    return;
  }
  if (newPixels.size() != static_cast<size_t>(width) * height) {
    Log::Warning("Texture::SetPixels: " + std::to_string(newPixels.size()) + " pixels for a " + std::to_string(width) +
                 "x" + std::to_string(height) + " picture");
    return;
  }
  pixels.assign(newPixels.begin(), newPixels.end());
}

void Texture::Resize(int newWidth, int newHeight) {
  width = std::max(1, newWidth);
  height = std::max(1, newHeight);
  if (IsAlpha()) {
    alpha.assign(static_cast<size_t>(width) * height, 0);
    alphaLow = 0;
    alphaHigh = height;
  } else {
    pixels.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
  }
  Touch();
}

void Texture::ReadPixels(const Rect& source, int destX, int destY) {
  if (IsAlpha()) {
    Log::Warning("Texture::ReadPixels: an alpha picture cannot take RGBA pixels");
    return;
  }
  GfxDevice* device = GfxDevice::Current();
  RenderTarget* target = RenderTarget::Active();
  if (!target && device) target = &device->ScreenTarget();
  if (!target) {
    Log::Warning("Texture::ReadPixels: nothing to read from");
    return;
  }
  int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // Clip against the source target and this picture.
  if (sx < 0) {
    // Cutting the source's near edge shifts the destination equally: sx = -5 with w = 20 and destX
    // = 0 becomes sx = 0, w = 15, destX = 5. The destination checks below do the reverse.
    w += sx;
    destX -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    destY -= sy;
    sy = 0;
  }
  if (destX < 0) {
    w += destX;
    sx -= destX;
    destX = 0;
  }
  if (destY < 0) {
    h += destY;
    sy -= destY;
    destY = 0;
  }
  // A GPU-only picture has no CPU pixels to write into, so it gets a transparent set first; its
  // GPU content is not read back.
  if (pixels.empty()) pixels.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
  w = std::min({w, target->Width() - sx, width - destX});
  h = std::min({h, target->Height() - sy, height - destY});
  if (w <= 0 || h <= 0) return;
  std::vector<Color32> rows(static_cast<size_t>(w) * h);
  target->BindForReading();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(sx, sy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  target->EndReading();
  gl::CheckErrors("Texture::ReadPixels");
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.begin() + static_cast<ptrdiff_t>(y) * w, w,
                pixels.begin() + static_cast<ptrdiff_t>(destY + y) * width + destX);
}

void Texture::CopyFromTarget(RenderTarget& target) {
  CopyFromTarget(target, {0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())});
}

void Texture::CopyFromTarget(RenderTarget& target, const Rect& source) {
  const int sx = std::clamp(static_cast<int>(source.x), 0, target.Width() - 1);
  const int sy = std::clamp(static_cast<int>(source.y), 0, target.Height() - 1);
  // At least one pixel and never past the target: on a target 100 wide, x = 90 with width 50 gives
  // 10.
  width = std::clamp(static_cast<int>(source.width), 1, target.Width() - sx);
  height = std::clamp(static_cast<int>(source.height), 1, target.Height() - sy);
  pixels = {};
  alpha = {};
  // Resolving first: that binds a texture of its own. Bind allocates the GL picture at the
  // new size from no pixels, then the copy fills it.
  target.BindForReading();
  Touch();
  Bind();
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sx, sy, width, height);
  target.EndReading();
  gl::CheckErrors("Texture::CopyFromTarget");
}

bool Texture::CopyFromTargetAt(RenderTarget& target, const Rect& source, int destX, int destY) {
  // Without CPU pixels a lost GL picture cannot be restored, so there would be nothing to copy
  // over; the caller has to fill it anew with CopyFromTarget.
  if (!GpuOnly() || !glName || !gl::Alive(generation)) return false;
  int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // Clipped to both pictures, moving the destination with the source's clipped edge.
  const int left = std::max({0, -sx, -destX}), bottom = std::max({0, -sy, -destY});
  // One shift satisfies both pictures: sx = -2 and destX = -5 give left = 5, so sx becomes 3,
  // destX 0 and w loses 5.
  sx += left;
  destX += left;
  w -= left;
  sy += bottom;
  destY += bottom;
  h -= bottom;
  w = std::min({w, target.Width() - sx, width - destX});
  h = std::min({h, target.Height() - sy, height - destY});
  // Nothing overlaps, which counts as done, not as a failure.
  if (w <= 0 || h <= 0) return true;
  target.BindForReading();
  // Counts the edit. The Bind that follows finds the same size and no CPU pixels, so it uploads
  // nothing and the rest of the picture survives.
  Touch();
  Bind();
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, destX, destY, sx, sy, w, h);
  target.EndReading();
  gl::CheckErrors("Texture::CopyFromTargetAt");
  return true;
}

std::vector<uint8_t> Texture::EncodeToPNG(bool withAlpha) const {
  if (pixels.empty()) return {};
  return EncodeImagePng(pixels, width, height, withAlpha);
}

bool Texture::LoadImage(std::span<const uint8_t> bytes) {
  int w = 0, h = 0;
  std::vector<Color32> decoded;
  if (!DecodeImage(bytes, decoded, w, h)) return false;
  width = w;
  height = h;
  pixels = std::move(decoded);
  alpha = {};
  Touch();
  return true;
}

unsigned Texture::Bind() {
  if (!glName || !gl::Alive(generation)) {
    glGenTextures(1, &glName);
    generation = gl::DeviceGeneration();
    // Version 0 and size 0 match no picture, so the code below allocates and uploads in full, even
    // for an alpha picture with few rows pending.
    uploadedVersion = 0;
    glWidth = glHeight = 0;
  }
  glBindTexture(GL_TEXTURE_2D, glName);
  if (uploadedVersion != version) {
    // Rows are packed without padding. GL's default alignment of 4 would read a one-byte picture 5
    // wide as rows of 8 and skew it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool allocate = glWidth != width || glHeight != height || glAlpha != IsAlpha();
    if (IsAlpha()) {
      UploadAlpha(allocate);
    } else if (!allocate) {
      // A GPU-only picture of unchanged size keeps its GL content.
      if (!pixels.empty())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
      // The picture was an alpha one: its channels are sampled as they are again.
      if (glAlpha) Swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels.empty() ? nullptr : pixels.data());
    }
    glWidth = width;
    glHeight = height;
    glAlpha = IsAlpha();
    // The filter is applied within this version check, which is why SetFilter has to call Touch.
    // There are no mipmaps, and GL's default minifying filter expects them, so it must be set for
    // the texture to be complete.
    GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadedVersion = version;
  }
  return glName;
}

// One channel on the GPU, read as white with that channel as alpha, so the shaders sample
// it as they sample an RGBA picture. After the first upload only the rows written since go.
void Texture::UploadAlpha(bool allocate) {
  if (allocate) {
    Swizzle(GL_ONE, GL_ONE, GL_ONE, GL_RED);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  } else if (alphaHigh > alphaLow) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, alphaLow, width, alphaHigh - alphaLow, GL_RED, GL_UNSIGNED_BYTE,
                    alpha.data() + static_cast<ptrdiff_t>(alphaLow) * width);
  }
  // Reset after either upload. A later change of filter alone then finds an empty range and sends
  // no rows.
  alphaLow = alphaHigh = 0;
}

}  // namespace platform
