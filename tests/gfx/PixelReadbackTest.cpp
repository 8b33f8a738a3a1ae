// A render target read back behind a fence: the same pixels as a blocking read, given once.
#include <chrono>
#include <thread>

#include "GfxFixture.h"
#include "platform/gfx/GlCommon.h"

namespace platform::testing {
namespace {

TEST_F(GfxTest, APixelBufferReadBackGivesTheTargetsPixelsBottomRowFirst) {
  // Multisampled, so that the read goes through the resolve; green on the right, red
  // in the top row.
  RenderTarget target(8, 4, 4);
  target.BindForDrawing();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(4, 0, 4, 4);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, 3, 8, 1);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  PixelReadback readback(target);
  for (int i = 0; i < 1000 && !readback.Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(readback.Ready());
  const std::vector<Color32> pixels = readback.Take();
  ASSERT_EQ(pixels.size(), 32u);
  EXPECT_EQ(readback.Width(), 8);
  EXPECT_EQ(pixels[0], Color32(0, 0, 255, 255));
  EXPECT_EQ(pixels[5], Color32(0, 255, 0, 255));
  EXPECT_EQ(pixels[3 * 8 + 1], Color32(255, 0, 0, 255));
  // The same as the blocking read.
  Texture blocking(8, 4);
  RenderTarget::SetActive(&target);
  blocking.ReadPixels(Rect{0, 0, 8, 4}, 0, 0);
  RenderTarget::SetActive(nullptr);
  EXPECT_EQ(pixels, blocking.Pixels());
  // Taken once: a second take has nothing (and says so) rather than stale memory.
  LogCapture log(false);
  EXPECT_TRUE(readback.Take().empty());
  EXPECT_TRUE(readback.Ready());
}

}  // namespace
}  // namespace platform::testing
