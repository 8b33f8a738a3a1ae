// PNG and JPEG decoders: any bytes give an image within the limits or an empty one.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/io/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::LogCapture quiet(false);
  quiet.Clear();
  const platform::Image image = platform::ImageCodec::Decode(std::span<const uint8_t>(data, size));
  if (image.Empty()) return 0;
  if (image.width > platform::ImageCodec::MAX_SIDE || image.height > platform::ImageCodec::MAX_SIDE ||
      image.pixels.size() != size_t(image.width) * size_t(image.height) * 4)
    std::abort();
  return 0;
}
