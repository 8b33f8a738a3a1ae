#pragma once
// Files that are no usable picture, each with the words its refusal names.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/ImageCodec.h"
#include "tests/support/PictureFixtures.h"

namespace fixtures {

struct BadPicture {
  std::string file;
  std::vector<uint8_t> bytes;
  std::string message;
};

/// Words, a PNG whose header claims 20,000 x 20,000 pixels, a JPEG cut short, an SVG the
/// parser refuses, an empty file, and a strip too thin to tap across.
inline std::vector<BadPicture> BadPictures() {
  const std::vector<uint8_t> jpeg = EncodeJpeg(PhotoLike(200, 160, 1), 90);
  std::vector<uint8_t> huge = platform::ImageCodec::EncodePng(PhotoLike(4, 4, 1));
  for (size_t at : {16u, 20u}) huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x4E, huge[at + 3] = 0x20;
  const std::string text = "just some words, not a picture\n";
  const std::string refused = "<svg xmlns=\"http://www.w3.org/2000/svg\"><g></svg>";
  return {
      {"words.png", {text.begin(), text.end()}, "not a picture"},
      {"huge.png", huge, "20000 x 20000 pixels"},
      {"cut.jpg",
       {jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() * 6 / 10)},
       "JPEG file is damaged or cut short"},
      {"broken.svg", {refused.begin(), refused.end()}, "SVG parser refused"},
      {"empty.png", {}, "empty"},
      {"strip.png", platform::ImageCodec::EncodePng(PhotoLike(400, 10, 1)), "times as long as it is wide"},
  };
}

}  // namespace fixtures
