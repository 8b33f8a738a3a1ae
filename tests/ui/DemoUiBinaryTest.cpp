// The huefill binary with --demo-ui, driven by a script: the back key brings back the very
// screen that was left, and the popup covers it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

platform::Image ReadPng(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return platform::ImageCodec::DecodePng(bytes);
}

// Mean absolute difference per channel, 0..255.
double Difference(const platform::Image& a, const platform::Image& b) {
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 255;
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
  return sum / static_cast<double>(a.pixels.size());
}

/// A fresh folder of that name for one run.
fs::path RunFolder(const std::string& name) {
  const fs::path dir = fs::path(HF_TEST_BINARY_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

/// Plays dir/play.txt in the demo in a 270 x 480 window; the exit status, -1 when it did not exit.
int PlayDemo(const fs::path& dir) {
  const std::string command = "SDL_VIDEODRIVER=offscreen '" + std::string(HF_GAME_PATH) +
                              "' --demo-ui --headless --window 270x480 --data-dir '" + dir.string() + "' --script '" +
                              (dir / "play.txt").string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DemoUiBinary, BackReturnsToTheScreenLeftAndThePopupCoversIt) {
  const fs::path dir = RunFolder("demo_ui_binary_test");
  // A screenshot is taken at the end of the frame in which the script reaches it, so each is
  // followed by a wait: a tap in that frame would show a pressed button.
  // A 270 x 480 window: a quarter of the 1080 x 1920 layout; the buttons sit 110 units above
  // the bottom, "Details" 250 units left of the centre and "Reset all" 250 right of it.
  std::ofstream(dir / "play.txt") << "wait 0.5\n"
                                  << "screenshot " << (dir / "home.png").string() << "\nwait 0.1\n"
                                  << "tap 72 452\nwait 0.8\n"
                                  << "screenshot " << (dir / "details.png").string() << "\nwait 0.1\n"
                                  << "key escape\nwait 0.8\n"
                                  << "screenshot " << (dir / "back.png").string() << "\nwait 0.1\n"
                                  << "tap 197 452\nwait 0.6\n"
                                  << "screenshot " << (dir / "popup.png").string() << "\n"
                                  << "quit\n";
  ASSERT_EQ(PlayDemo(dir), 0);

  platform::Image home = ReadPng(dir / "home.png"), details = ReadPng(dir / "details.png"),
                  back = ReadPng(dir / "back.png"), popup = ReadPng(dir / "popup.png");
  ASSERT_EQ(home.width, 270);
  EXPECT_GT(Difference(home, details), 10.0) << "the details screen replaced the list";
  EXPECT_LT(Difference(home, back), 0.5) << "back shows the list as it was left";
  EXPECT_GT(Difference(home, popup), 10.0) << "the popup and its backdrop cover the list";
}

TEST(DemoUiBinary, AModalOpenedWhileAScreenLeavesStillLeadsBackToTheList) {
  const fs::path dir = RunFolder("demo_ui_binary_modal_test");
  // Back on "Details" starts its outro; "Settings" (modal, centre bottom) is pressed on the
  // fading screen; back then closes the settings and shows the list.
  std::ofstream(dir / "play.txt") << "wait 0.5\n"
                                  << "screenshot " << (dir / "home.png").string() << "\nwait 0.1\n"
                                  << "tap 72 452\nwait 0.8\n"
                                  << "key escape\ntap 135 452\nwait 0.8\n"
                                  << "screenshot " << (dir / "settings.png").string() << "\nwait 0.1\n"
                                  << "key escape\nwait 0.8\n"
                                  << "screenshot " << (dir / "back.png").string() << "\nwait 0.1\n"
                                  << "quit\n";
  ASSERT_EQ(PlayDemo(dir), 0);
  platform::Image home = ReadPng(dir / "home.png"), settings = ReadPng(dir / "settings.png"),
                  back = ReadPng(dir / "back.png");
  ASSERT_EQ(home.width, 270);
  EXPECT_GT(Difference(home, settings), 10.0) << "the settings panel opened";
  EXPECT_LT(Difference(home, back), 0.5) << "back shows the list";
}

}  // namespace
