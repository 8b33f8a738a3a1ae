#pragma once
// RGBA8 pictures kept in memory and uploaded to GL when drawn.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

class RenderTarget;

enum class FilterMode { Point, Bilinear };

/// A picture of 8-bit RGBA pixels. Row 0 is the bottom row and texture coordinate
/// (0, 0) its bottom-left corner, so a picture read back from a render target needs no flip.
/// Changes made with SetPixel(s) reach the GPU after Apply().
/// An alpha picture (CreateAlpha) keeps one byte a pixel instead, on the CPU and the GPU,
/// and is drawn as white with that byte as alpha: a glyph atlas at a quarter of the memory.
class Texture {
 public:
  /// Sizes below 1 are taken as 1; the pixels start transparent black.
  Texture(int width, int height);
  /// An alpha picture, every pixel 0. SetPixel(s) and Pixels() do not apply to it (they
  /// change nothing and read nothing); Resize keeps it an alpha picture, LoadImage and
  /// CopyFromTarget make it an RGBA one.
  static std::shared_ptr<Texture> CreateAlpha(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  FilterMode Filter() const { return filter; }
  void SetFilter(FilterMode mode);

  /// Pixel (x, y) from the bottom-left; outside the picture the nearest edge pixel. An
  /// alpha picture reads white with its alpha.
  Color32 GetPixel(int x, int y) const;
  bool IsAlpha() const { return !alpha.empty(); }
  /// Writes `w` × `h` alpha values (bottom row first) at (x, y) of an alpha picture; the
  /// part outside the picture is skipped. Only the rows written go to the GPU at the next
  /// draw, with no Apply() needed. Ignored (and logged) for RGBA pictures or short input.
  void SetAlphaBlock(int x, int y, int w, int h, std::span<const uint8_t> values);
  void SetPixel(int x, int y, Color32 c);
  /// Every pixel, bottom row first, width × height entries.
  const std::vector<Color32>& Pixels() const { return pixels; }
  /// Replaces every pixel; ignored (and logged) when the count is not width × height.
  void SetPixels(std::span<const Color32> newPixels);
  /// Sends the pixel changes to the GPU at the next draw.
  void Apply() { Touch(); }
  /// Changes the size and clears the picture.
  void Resize(int newWidth, int newHeight);

  /// Copies the rectangle `source` (pixels from the bottom-left) of the active render
  /// target (RenderTarget::Active(), else the screen) to (destX, destY) of this picture.
  /// The part outside either picture is skipped. Call Apply() to draw the result.
  void ReadPixels(const Rect& source, int destX, int destY);
  /// Replaces the picture with the resolved content of `target`, copied on the GPU with no
  /// read-back: the size becomes the target's, and the CPU keeps no pixels (Pixels() is
  /// empty, GetPixel reads transparent black, EncodeToPNG gives nothing) until SetPixels,
  /// Resize or LoadImage gives the picture CPU pixels again. Needs a live GfxDevice.
  void CopyFromTarget(RenderTarget& target);
  /// The same from the rectangle `source` (pixels from the bottom-left, inside the target).
  void CopyFromTarget(RenderTarget& target, const Rect& source);
  /// Copies the rectangle `source` of the resolved `target` over the picture at (destX, destY),
  /// keeping its size and the rest of it; only for a picture that lives on the GPU alone
  /// (false, nothing copied, otherwise). The part outside either picture is skipped.
  bool CopyFromTargetAt(RenderTarget& target, const Rect& source, int destX, int destY);
  /// Whether the picture lives on the GPU alone (after CopyFromTarget).
  bool GpuOnly() const { return pixels.empty() && alpha.empty(); }

  /// PNG bytes of the picture (top row first, as image files are); with `withAlpha`
  /// false the alpha channel is dropped. Empty on failure.
  std::vector<uint8_t> EncodeToPNG(bool withAlpha = true) const;
  /// Replaces size and pixels with a decoded PNG or JPEG; false (picture unchanged, one
  /// log line) for bytes that are no image or exceed the decoder's limits.
  bool LoadImage(std::span<const uint8_t> bytes);

  /// GL name, uploading pending changes first. Needs a live GfxDevice.
  unsigned Bind();
  /// Whether every pixel's alpha is 1, as its maker says: such a picture is drawn without
  /// blending when its tint is opaque too. False by default.
  bool Opaque() const { return opaque; }
  void SetOpaque(bool value) { opaque = value; }
  /// Monotonic identity for batching and caches.
  uint64_t Id() const { return id; }
  /// Counts changes (Apply, filter, size, image) of textures already uploaded: unchanged
  /// since the last frame means every texture on screen looks as it did.
  static uint64_t Edits();

 private:
  void Touch();
  void UploadAlpha(bool allocate);
  int width, height;
  std::vector<Color32> pixels;
  std::vector<uint8_t> alpha;       // an alpha picture's pixels (then `pixels` is empty)
  int alphaLow = 0, alphaHigh = 0;  // rows written since the last upload
  bool glAlpha = false;             // the GL picture is one channel
  FilterMode filter = FilterMode::Bilinear;
  bool opaque = false;
  uint64_t id;
  uint64_t version = 1, uploadedVersion = 0;
  unsigned glName = 0, generation = 0;
  int glWidth = 0, glHeight = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
