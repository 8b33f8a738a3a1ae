#pragma once
// Animated PNG (APNG) written with zlib: RGB frames of one size, each stored as the rectangle
// that changed since the frame before, so a replay that fills one region a frame stays small.
// Viewers without APNG support show the first frame.
#include <cstdint>
#include <optional>
#include <vector>

class AnimatedPngWriter {
 public:
  /// Starts an animation of `width` x `height` pixels that loops forever.
  AnimatedPngWriter(int width, int height);
  /// Adds a frame (width * height * 3 bytes, rows top down) shown for `delaySeconds`.
  /// A frame of the wrong size is refused (false).
  bool AddFrame(const std::vector<uint8_t>& rgb, float delaySeconds);
  int FrameCount() const { return frames; }
  /// The whole file; empty when no frame was added.
  std::vector<uint8_t> Finish() const;

 private:
  void Chunk(const char* type, const std::vector<uint8_t>& data);
  int width, height;
  int frames = 0;
  uint32_t sequence = 0;
  std::vector<uint8_t> previous;
  std::vector<uint8_t> body;  // every chunk after acTL, IEND excluded
};

/// A decoded animation: every frame composed in full (RGB, rows top down) with its delay.
struct AnimatedPng {
  int width = 0, height = 0;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<float> delays;
};

/// Reads what AnimatedPngWriter writes (8-bit RGB, no interlace, filters of any kind,
/// dispose none, blend source); nothing for anything else or a damaged file.
std::optional<AnimatedPng> DecodeAnimatedPng(const std::vector<uint8_t>& bytes);
