#pragma once
// Off-screen colour targets with multisampling, and the active target for read-back.
#include <cstdint>
#include <memory>

namespace platform {

/// A colour target of a fixed size in pixels. Drawing goes into a multisampled buffer
/// (when samples > 1) that is resolved into a single-sampled one before it is read or shown.
/// The window's own surface is a target too: it owns no buffers and drawing goes straight
/// into the window (multisampled when its surface is). Its back buffer is read as it is, or
/// when multisampled, resolved into a copy made for the read and freed after it.
class RenderTarget {
 public:
  /// Needs a live GfxDevice; sizes below 1 are taken as 1.
  RenderTarget(int width, int height, int samples = 4);
  /// The window's surface of `width` x `height` pixels with `samples` samples a pixel.
  static std::unique_ptr<RenderTarget> Window(int width, int height, int samples);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }
  bool IsWindow() const { return window; }
  /// Changes the size, dropping the content (the window's surface follows the window itself).
  void Resize(int newWidth, int newHeight);

  /// Binds the drawing buffer and sets the viewport.
  void BindForDrawing();
  /// Makes the drawn content readable (resolves multisampling); cheap when nothing changed.
  void Resolve();
  /// Resolves and binds the content as GL's read framebuffer, for one read or a few.
  void BindForReading();
  /// Unbinds it; frees the copy a multisampled window was resolved into.
  void EndReading();
  /// GL name of the resolved colour texture (valid after Resolve; none for the window).
  unsigned ColorTexture() const { return window ? 0 : resolveTexture; }
  /// The framebuffer reads take the pixels from (valid after Resolve).
  unsigned ResolvedFramebuffer() const { return resolveFbo; }
  /// Whether the last picture drawn is still there to read: a swap of a double-buffered
  /// window leaves its back buffer undefined (ContentPresented), the next drawing fills it.
  bool HoldsPicture() const { return holdsPicture; }
  void ContentPresented() { holdsPicture = !window; }

  /// The target that Texture::ReadPixels reads from; nullptr reads the screen target.
  static RenderTarget* Active();
  static void SetActive(RenderTarget* target);

 private:
  struct WindowTag {};
  RenderTarget(WindowTag, int width, int height, int samples);
  void Create();
  void CreateResolved();
  void Release();
  int width, height, samples;
  bool window = false, holdsPicture = false;
  unsigned drawFbo = 0, colorBuffer = 0;  // multisampled
  unsigned resolveFbo = 0, resolveTexture = 0;
  unsigned generation = 0;
  bool dirty = false;
};

}  // namespace platform
