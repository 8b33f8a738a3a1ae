#include "platform/gfx/ImageFile.h"

#include "platform/core/Log.h"

namespace platform {

std::vector<uint8_t> EncodeImagePng(const std::vector<Color32>&, int, int, bool) {
  Log::Error("Texture: no PNG encoder in this build");
  return {};
}

bool DecodeImage(std::span<const uint8_t>, std::vector<Color32>&, int&, int&) {
  Log::Error("Texture: no image decoder in this build");
  return false;
}

}  // namespace platform
