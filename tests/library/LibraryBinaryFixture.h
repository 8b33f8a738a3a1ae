#pragma once
// The game binary run headless over a library of one artwork, with the files it leaves.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/ImageCodec.h"

namespace library_binary {

namespace fs = std::filesystem;

inline const std::string GAME = HF_GAME_PATH;

/// A library of one category "Shapes" holding the three-region artwork "three".
class LibraryBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(HF_TEST_BINARY_DIR) / "library_binary_test" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    const fs::path shapes = dir / "resources/Artworks/Shapes";
    fs::create_directories(shapes / "NonColored");
    fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "content/FreestyleColors.json",
                  dir / "resources/FreestyleColors.json");
    fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "tests/coloring_ui/fixtures/three.svg", shapes / "three.svg");
    const std::vector<uint8_t> png = platform::ImageCodec::EncodePng({2, 2, std::vector<uint8_t>(16, 255)});
    std::ofstream(shapes / "NonColored/three.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(dir / "resources/Artworks/Categories.json") << R"({"Categories": ["All", "Shapes"]})";
  }

  /// Runs the game over `script`; `options` are more command-line words, already quoted.
  int Play(const std::string& script, const std::string& options = "") {
    std::ofstream(dir / "play.txt") << script;
    const std::string command = "SDL_VIDEODRIVER=offscreen '" + GAME + "' --headless --no-ads --window 540x960 " +
                                "--data-dir '" + dir.string() + "' --resources '" + (dir / "resources").string() +
                                "' --script '" + (dir / "play.txt").string() + "' " + options + " >>'" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// The pixel at (x, y) from the top-left of a screenshot, red, green, blue.
  std::vector<int> Pixel(const std::string& name, int x, int y) {
    std::ifstream in(dir / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    platform::Image image = platform::ImageCodec::DecodePng(bytes);
    if (image.Empty()) return {};
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  std::string Shot(const std::string& name) { return "screenshot " + (dir / name).string() + "\n"; }

  fs::path dir;
};

}  // namespace library_binary
