#pragma once
// Bridge from textures to the image codecs of platform/io (internal to gfx).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

/// `pixels` bottom row first; PNG bytes, or empty (logged) on failure.
std::vector<uint8_t> EncodeImagePng(const std::vector<Color32>& pixels, int width, int height, bool withAlpha);
/// Decodes PNG or JPEG bytes into bottom-row-first pixels; false (logged) on failure.
bool DecodeImage(std::span<const uint8_t> bytes, std::vector<Color32>& pixels, int& width, int& height);

}  // namespace platform
