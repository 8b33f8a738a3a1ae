#pragma once
// Off-screen colour targets with multisampling, and the active target for read-back.
#include <cstdint>

namespace platform {

/// A colour target of a fixed size in pixels. Drawing goes into a multisampled buffer
/// (when samples > 1) that is resolved into a single-sampled one before it is read or shown.
class RenderTarget {
 public:
  /// Needs a live GfxDevice; sizes below 1 are taken as 1.
  RenderTarget(int width, int height, int samples = 4);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }
  /// Changes the size, dropping the content.
  void Resize(int newWidth, int newHeight);

  /// Binds the drawing buffer and sets the viewport.
  void BindForDrawing();
  /// Makes the drawn content readable (resolves multisampling); cheap when nothing changed.
  void Resolve();
  /// GL name of the resolved colour texture (valid after Resolve).
  unsigned ColorTexture() const { return resolveTexture; }
  unsigned ResolvedFramebuffer() const { return resolveFbo; }

  /// The target that Texture::ReadPixels reads from; nullptr reads the screen target.
  static RenderTarget* Active();
  static void SetActive(RenderTarget* target);

 private:
  void Create();
  void Release();
  int width, height, samples;
  unsigned drawFbo = 0, colorBuffer = 0;  // multisampled
  unsigned resolveFbo = 0, resolveTexture = 0;
  unsigned generation = 0;
  bool dirty = false;
};

}  // namespace platform
