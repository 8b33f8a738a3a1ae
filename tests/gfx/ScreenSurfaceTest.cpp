// The screen as the game opens it, four samples a pixel: what reads of it give.
#include "GfxFixture.h"
#include "platform/gfx/GlCommon.h"

namespace platform::testing {
namespace {

class MultisampledScreenTest : public GfxTest {
 protected:
  int Samples() const override { return 4; }

  // A white triangle on black whose long edge crosses the screen at a slant.
  MeshRenderer* SlantedTriangle() {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>();
    const Color32 white(255, 255, 255, 255);
    mesh->SetVertices({{-1, -1, 0}, {1, -0.7f, 0}, {-1, 1, 0}});
    mesh->SetColors({white, white, white});
    mesh->SetTriangles({0, 1, 2});
    return MakeQuad("triangle", mesh, std::make_shared<Material>());
  }

  static int PartlyCovered(const std::vector<Color32>& pixels) {
    int partial = 0;
    for (Color32 p : pixels) partial += p.r > 0 && p.r < 255 ? 1 : 0;
    return partial;
  }
};

TEST_F(MultisampledScreenTest, ReadsGiveTheResolvedPictureWithItsSmoothEdges) {
  MeshRenderer* triangle = SlantedTriangle();
  auto shot = Frame();
  // A read that took one sample a pixel would give hard edges only.
  EXPECT_GT(PartlyCovered(shot->Pixels()), 20);
  EXPECT_EQ(shot->GetPixel(4, 32), Color32(255, 255, 255, 255));
  EXPECT_EQ(shot->GetPixel(60, 60), Color32(0, 0, 0, 255));
  // The read behind a fence gives the same pixels.
  PixelReadback readback(device->ScreenTarget());
  EXPECT_EQ(readback.Take(), shot->Pixels());
  // Reading again, after more drawing, gives the new picture, not a copy kept from before.
  triangle->SetEnabled(false);
  EXPECT_EQ(Frame()->GetPixel(4, 32), Color32(0, 0, 0, 255));
}

TEST_F(MultisampledScreenTest, AScreenshotAfterTheFrameWasShownDrawsItAgain) {
  SlantedTriangle();
  Frame();
  // A swap leaves a window's back buffer undefined: here it holds something else.
  RenderTarget& screen = device->ScreenTarget();
  screen.ContentPresented();
  if (screen.IsWindow()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  auto shot = Graphics::CaptureScreen();
  EXPECT_EQ(shot->GetPixel(4, 32), Color32(255, 255, 255, 255));
  EXPECT_EQ(shot->GetPixel(60, 60), Color32(0, 0, 0, 255));
  EXPECT_GT(PartlyCovered(shot->Pixels()), 20);
}

}  // namespace
}  // namespace platform::testing
