// huefill-tool svg render, run as a process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/io/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

int RunTool(const std::string& args) {
  // The line goes through the shell, so callers must put their own single quotes round any path in
  // args. SDL's offscreen driver lets the tool run without a display.
  std::string command = "SDL_VIDEODRIVER=offscreen '" + std::string(HF_TOOL_PATH) + "' " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. A run that did not end normally gives -1,
  // which no test here expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SvgRenderToolTest, WritesAPictureOfTheAskedSize) {
  fs::path out = fs::path(HF_TEST_BINARY_DIR) / "svg_render_tool_test.png";
  // A picture left by an earlier run would otherwise be decoded below even if the tool wrote
  // nothing.
  fs::remove(out);
  std::string svg = std::string(HF_TEST_SOURCE_DIR) + "/tests/gfx/data/gradients.svg";
  ASSERT_EQ(RunTool("svg render '" + svg + "' --size 64 -o '" + out.string() + "'"), 0);
  std::ifstream in(out, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  platform::Image image = platform::ImageCodec::DecodePng(bytes);
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  // The top-left corner of the linear gradient is red; outside the shapes is transparent.
  const uint8_t* corner = &image.pixels[(6 * 64 + 6) * 4];
  EXPECT_GT(corner[0], 200);
  EXPECT_LT(corner[2], 60);
  // Byte 3 is the alpha of the very first pixel, (0, 0).
  EXPECT_EQ(image.pixels[3], 0);
}

TEST(SvgRenderToolTest, RefusesBadUsageAndBadFiles) {
  fs::path bad = fs::path(HF_TEST_BINARY_DIR) / "svg_render_tool_bad.svg";
  // The g element is never closed, so this is malformed XML. The temporary stream closes at the
  // end of the statement, so the text is on disk before the tool starts.
  std::ofstream(bad) << "<svg><g></svg>";
  EXPECT_EQ(RunTool("svg render"), 2);
  EXPECT_EQ(RunTool("svg render a.svg --size 0 -o x.png"), 2);
  EXPECT_EQ(RunTool("svg render a.svg --size 10"), 2);
  EXPECT_EQ(RunTool("svg render /nonexistent.svg --size 10 -o x.png"), 2);
  EXPECT_EQ(RunTool("svg render '" + bad.string() + "' --size 10 -o x.png"), 2);
}

}  // namespace
