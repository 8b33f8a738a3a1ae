#pragma once
// The release game on a 4 × 4 grid of one colour, filled cell by cell by a script: the fills
// land in the progress file in region order 0..15, so any state it holds must be a prefix.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ProgressFile.h"
#include "tests/reliability/BoundedRun.h"

namespace reliability {

class GridGame : public ::testing::Test {
 protected:
  static constexpr int CELLS = 16;

  void SetUp() override {
    game = ReleaseProgram("app/huefill");
    if (game.empty()) GTEST_SKIP() << "HUEFILL_TOOL does not name a release build with the game";
    dir = std::filesystem::path(HF_TEST_BINARY_DIR) / "reliability" /
          (::testing::UnitTest::GetInstance()->current_test_info()->name() + ShardSuffix());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "resources");
    std::filesystem::copy_file(std::filesystem::path(HF_TEST_SOURCE_DIR) / "content/FreestyleColors.json",
                               dir / "resources/FreestyleColors.json");
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\">";
    for (int i = 0; i < CELLS; ++i)
      svg << "<rect x=\"" << i % 4 * 128 << "\" y=\"" << i / 4 * 128
          << "\" width=\"128\" height=\"128\" fill=\"#e76f51\" stroke=\"#222\" stroke-width=\"4\"/>";
    svg << "</svg>";
    std::ofstream(dir / "grid.svg") << svg.str();
    // The 540 × 960 window shows the artwork 480 pixels wide from (30, 240); the palette's
    // first button sits at (64, 808) once the banner has lifted the bar.
    std::ostringstream script;
    script << "wait 1.5\ntap 64 808\nwait 0.2\n";
    for (int i = 0; i < CELLS; ++i)
      script << "tap " << 90 + 120 * (i % 4) << " " << 300 + 120 * (i / 4) << "\nwait 0.05\n";
    script << "wait 0.3\n";
    std::ofstream(dir / "play.txt") << script.str();
  }

  /// A long round can run as several processes at once: HUEFILL_SOAK_SHARD=i/n makes this
  /// process shard i (0-based) of n, with a folder of its own.
  static std::pair<int, int> Shard() {
    const char* shard = std::getenv("HUEFILL_SOAK_SHARD");
    int index = 0, count = 1;
    if (shard && std::sscanf(shard, "%d/%d", &index, &count) == 2 && count > 0 && index >= 0 && index < count)
      return {index, count};
    return {0, 1};
  }
  static std::string ShardSuffix() {
    const auto [index, count] = Shard();
    return count > 1 ? "-shard" + std::to_string(index) : "";
  }

  std::vector<std::string> Command(const std::string& script = "play.txt") const {
    return {game,          "--headless",
            "--window",    "540x960",
            "--data-dir",  (dir / "data").string(),
            "--resources", (dir / "resources").string(),
            "--open",      (dir / "grid.svg").string(),
            "--script",    (dir / script).string()};
  }

  /// The progress files in the data folder (the game names them after the artwork's id).
  std::vector<std::filesystem::path> ProgressFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data", ec))
      if (entry.path().extension() == ".kov") files.push_back(entry.path());
    return files;
  }

  /// The fills of `path`, or nothing (with `reason`) when it does not read.
  static std::optional<std::vector<int>> Fills(const std::filesystem::path& path, std::string& reason) {
    bool tooLarge = false;
    const auto bytes = ProgressFile::ReadBytes(path, reason, tooLarge);
    if (!bytes) return std::nullopt;
    const auto record = ProgressFile::Decode(*bytes, reason);
    if (!record) return std::nullopt;
    return std::vector<int>(record->coloredShapes.begin(), record->coloredShapes.end());
  }

  static bool IsPrefix(const std::vector<int>& fills) {
    for (size_t i = 0; i < fills.size(); ++i)
      if (fills[i] != int(i)) return false;
    return fills.size() <= size_t(CELLS);
  }

  static std::string Text(const std::vector<int>& fills) {
    std::string s;
    for (int f : fills) s += std::to_string(f) + " ";
    return s;
  }

  std::string game;
  std::filesystem::path dir;
};

}  // namespace reliability
