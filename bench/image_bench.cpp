// PNG encoding: ImageCodec::EncodePng against libpng's simplified writer at its defaults
// (what the codec used before: once to learn the size, once to write), on a flat-colour
// drawing at the sizes the game writes (300 x 300 renders, 1024 x 1024 shares) and on any PNG
// files given (the library's previews, screenshots). Milliseconds (best of 9) and bytes.
// Run: build/bench/bench/bench_image [picture.png...]
#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/ImageCodec.h"

using namespace platform;

namespace {

// The minimum of nine runs is kept because other load on the machine can only add time. The 1e30
// start gives way to the first run. Whatever `work` assigns to captured variables is left as the
// ninth run made it.
double BestMs(const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < 9; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Overlapping discs in a few flat colours with soft edges, over a white ground.
Image FlatDrawing(int side, bool transparentGround) {
  Image image{side, side, std::vector<uint8_t>(size_t(side) * side * 4)};
  const uint8_t palette[][3] = {{230, 57, 70}, {69, 123, 157}, {255, 183, 3}, {142, 202, 230}, {29, 53, 87}};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint8_t* p = &image.pixels[(size_t(y) * side + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = transparentGround ? 0 : 255;
      for (int k = 0; k < 12; ++k) {
        // Centres step from 0.15 to 0.92 of the side, so at side 300 cx runs from 45 to 276, while
        // the sine keeps cy between 0.15 and 0.85 of it.
        const float cx = side * (0.15f + 0.07f * k), cy = side * (0.5f + 0.35f * std::sin(k * 1.7f));
        const float r = side * (0.12f + 0.02f * (k % 4));
        // Signed distance from the pixel's centre to the rim, negative inside. Cover falls from 1
        // half a pixel inside to 0 half a pixel outside, so d = 0 gives 0.5.
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const uint8_t* c = palette[k % 5];
        // Blends over what earlier discs left, so order matters: 255 towards 57 at cover 0.5 gives
        // 156.
        for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::lround(p[i] + (c[i] - p[i]) * cover));
        // The maximum keeps an opaque ground at 255 and stops a later disc's soft rim from
        // thinning an earlier one.
        p[3] = uint8_t(std::max<float>(p[3], 255 * cover));
      }
    }
  return image;
}

std::vector<uint8_t> SimplifiedTwice(const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  std::vector<uint8_t> out;
  // With a null buffer libpng only stores the needed byte count in `size`, and `out` must be that
  // long before the second call. On failure `out` stays empty.
  if (png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr)) {
    out.resize(size);
    png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr);
  }
  png_image_free(&png);
  return out;
}

void Report(const std::string& name, const Image& image) {
  std::vector<uint8_t> ours, before;
  const double oursMs = BestMs([&] { ours = ImageCodec::EncodePng(image); });
  const double beforeMs = BestMs([&] { before = SimplifiedTwice(image); });
  // Decoded outside the timed work; only the codec's own output is checked against the source
  // pixels.
  const Image back = ImageCodec::DecodePng(ours);
  // Above 1x means the codec is faster: 20 ms before against 5 ms now prints 4.00x. The 1e-6 floor
  // prevents division by zero.
  std::printf("%-30s %5d x %-5d %10.2f %10zu %12.2f %12zu %7.2fx %s\n", name.substr(0, 30).c_str(), image.width,
              image.height, oursMs, ours.size(), beforeMs, before.size(), beforeMs / std::max(oursMs, 1e-6),
              back.pixels == image.pixels ? "same pixels" : "PIXELS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  std::printf("%-30s %13s %10s %10s %12s %12s %8s\n", "image", "size", "ours ms", "ours B", "before ms", "before B",
              "speedup");
  Report("flat drawing, opaque", FlatDrawing(300, false));
  Report("flat drawing, transparent", FlatDrawing(300, true));
  Report("flat drawing, opaque", FlatDrawing(1024, false));
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const Image image = ImageCodec::DecodePng(bytes);
    // A picture that decodes to nothing is reported and skipped; the rest still run and the exit
    // status stays 0.
    if (image.Empty()) {
      std::printf("%-30s unreadable\n", argv[i]);
      continue;
    }
    Report(std::filesystem::path(argv[i]).filename().string(), image);
  }
  return 0;
}
