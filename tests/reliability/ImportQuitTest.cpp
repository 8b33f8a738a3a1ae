// A quit while a 12-megapixel photo is being made into an artwork ends the game promptly and
// keeps nothing half made. As for the quit during a drawing's import, the short run allows
// three times the half second (other tests load the machine; HUEFILL_SOAK=1 holds to it).
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io/ImageCodec.h"
#include "tests/reliability/BoundedRun.h"
#include "tests/support/PictureFixtures.h"

namespace {

namespace fs = std::filesystem;

TEST(QuitDuringPictureImport, EndsTheGamePromptlyAndKeepsNothingHalfMade) {
  const std::string game = reliability::ReleaseProgram("app/huefill");
  if (game.empty()) GTEST_SKIP() << "HUEFILL_TOOL does not name a release build with the game";
  const fs::path dir = fs::path(HF_TEST_BINARY_DIR) / "reliability" / "quit_during_picture_import";
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // A library of one artwork, so that the game starts on the gallery.
  const fs::path shapes = dir / "resources/Artworks/Shapes";
  fs::create_directories(shapes / "NonColored");
  fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "tests/coloring_ui/fixtures/three.svg", shapes / "three.svg");
  const std::vector<uint8_t> png = platform::ImageCodec::EncodePng({2, 2, std::vector<uint8_t>(16, 255)});
  std::ofstream(shapes / "NonColored/three.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  const fs::path photo = dir / "photo.jpg";
  // The photo drawn at a quarter of its size and blown up: drawing 12 megapixels would take
  // longer than the runs themselves.
  const platform::Image small = fixtures::PhotoLike(1000, 750, 5);
  platform::Image large{4000, 3000, std::vector<uint8_t>(size_t(4000) * 3000 * 4)};
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x)
      std::copy_n(&small.pixels[(size_t(y / 4) * 1000 + size_t(x / 4)) * 4], 4,
                  &large.pixels[(size_t(y) * 4000 + size_t(x)) * 4]);
  const std::vector<uint8_t> jpeg = fixtures::EncodeJpeg(large, 90);
  std::ofstream(photo, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  const char* soak = std::getenv("HUEFILL_SOAK");
  const double limit = soak && *soak && std::string(soak) != "0" ? 0.5 : 1.5;
  const std::vector<std::string> argv = {game,          "--headless",
                                         "--data-dir",  (dir / "data").string(),
                                         "--resources", (dir / "resources").string(),
                                         "--import",    photo.string(),
                                         "--frames",    "100000"};
  for (double at : {0.3, 0.8, 1.5}) {
    fs::remove_all(dir / "data" / "MyPictures");
    const double seconds = reliability::SecondsToEndAfterSignal(argv, at, SIGTERM);
    RecordProperty("quit_after_" + std::to_string(int(at * 1000)) + "_ms", std::to_string(seconds));
    EXPECT_GE(seconds, 0) << "the game ended by itself before " << at << " s";
    EXPECT_LE(seconds, limit) << "SIGTERM at " << at << " s";
    // Either the whole artwork was kept before the quit, or nothing at all.
    std::error_code error;
    for (fs::directory_iterator it(dir / "data" / "MyPictures", error), end; !error && it != end; it.increment(error))
      EXPECT_EQ(it->path().extension(), ".svg") << it->path().filename();
  }
}

}  // namespace
