// A picture made into an artwork inside the game, as the player sees it: the frames the game
// runs (and presents) from the request until the artwork is in "My pictures" with its
// thumbnail rendered. The work runs off the main thread, so no frame may wait for it: the
// figures are the whole time, the frame count, and the median, 99th percentile and longest
// frame, apart for the frames of the thumbnail render that follows (the same render the
// gallery makes after every colouring). Goal: no frame longer than 33 ms.
// Inputs: a generated 12-megapixel photo (4000 x 3000 JPEG), else the pictures given.
// Run: cmake --preset bench && cmake --build build/bench --target bench_import_frames &&
//      build/bench/bench/bench_import_frames [picture...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/HeadlessGraphics.h"
#include "library/GalleryManager.h"
#include "library/OwnPictures.h"
#include "library/PictureImporter.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"
#include "tests/support/PictureFixtures.h"

using namespace platform;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Measure(Engine& engine, GfxDevice& device, GalleryManager& gallery, const fs::path& picture) {
  fs::remove_all(OwnPictures::Folder());
  // Frames while the picture is made, then while its thumbnail is rendered (which the game
  // also does after every colouring).
  std::vector<double> making, thumbnail;
  const auto start = Clock::now();
  PictureImporter::Request(picture.string());
  double madeAt = 0;
  // Frames run as fast as they can; a minute at most.
  while (Clock::now() - start < std::chrono::minutes(1)) {
    const bool importing = BackgroundWork::Pending() > 0;
    if (!importing && !(gallery.Renderer() && gallery.Renderer()->Busy())) break;
    const auto f0 = Clock::now();
    engine.Step(1.0f / 60.0f);
    device.Present();
    (importing ? making : thumbnail).push_back(Ms(Clock::now() - f0));
    if (importing && BackgroundWork::Pending() == 0) madeAt = Ms(Clock::now() - start);
  }
  const double total = Ms(Clock::now() - start);
  auto figures = [](std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
      return frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, size_t(q * frames.size()))];
    };
    char line[96];
    std::snprintf(line, sizeof line, "%8zu %8.2f %8.2f %8.2f", frames.size(), at(0.5), at(0.99),
                  frames.empty() ? 0.0 : frames.back());
    return std::string(line);
  };
  const bool kept = !OwnPictures::List().empty();
  std::printf("%-20s %8.0f %8.0f | %s | %s %s\n", picture.filename().string().c_str(), madeAt, total,
              figures(making).c_str(), figures(thumbnail).c_str(), kept ? "" : "REFUSED");
}

}  // namespace

int main(int argc, char** argv) {
  LogCapture quiet(false);
  const fs::path data = fs::temp_directory_path() / "huefill_import_frames_bench";
  fs::remove_all(data);
  fs::create_directories(data);
  DataFolder::SetOverride(data);
  Resources::SetRoot(data / "resources");  // no built-in library: the picture is the only artwork
  std::vector<fs::path> pictures;
  for (int i = 1; i < argc; ++i) pictures.emplace_back(argv[i]);
  if (pictures.empty()) {
    const fs::path photo = data / "photo_12mp.jpg";
    const std::vector<uint8_t> jpeg = fixtures::EncodeJpeg(fixtures::PhotoLike(4000, 3000, 7), 90);
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    pictures.push_back(photo);
  }

  Engine engine;
  auto device = bench::HeadlessGraphics(engine, 540, 960);
  if (!device) {
    std::printf("no OpenGL ES 3 context\n");
    return 1;
  }
  GameObject* object = GameObject::Create("GalleryManager");
  object->SetActive(false);
  auto* gallery = object->AddComponent<GalleryManager>();
  gallery->Categories = {"All"};
  object->SetActive(true);
  std::printf("%-20s %8s %8s | %-35s | %s\n", "", "made", "total", "frames while made (ms)",
              "frames of the thumbnail (ms)");
  std::printf("%-20s %8s %8s | %8s %8s %8s %8s | %8s %8s %8s %8s\n", "picture", "ms", "ms", "count", "median", "p99",
              "longest", "count", "median", "p99", "longest");
  for (const fs::path& picture : pictures) Measure(engine, *device, *gallery, picture);
  fs::remove_all(data);
  return 0;
}
