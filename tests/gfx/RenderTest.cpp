#include "GfxFixture.h"

namespace platform::testing {
namespace {

const Color32 RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), BLACK(0, 0, 0, 255);

TEST_F(GfxTest, VertexColourTimesPerRendererTint) {
  MakeCamera();
  auto shared = std::make_shared<Material>("svgMat");
  // Left half: yellow vertices tinted red -> red. Right half: yellow, untinted.
  MeshRenderer* left = MakeQuad("left", Quad(-1, -1, 0, 1, Color32(255, 255, 0, 255)), shared);
  MakeQuad("right", Quad(0, -1, 1, 1, Color32(255, 255, 0, 255)), shared);
  left->GetMaterial()->SetColor(Color(1, 0, 0, 1));
  auto shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(16, 32), RED);
  EXPECT_PRED2(Near, shot->GetPixel(48, 32), Color32(255, 255, 0, 255));
  EXPECT_EQ(shared->GetColor(), Color::White()) << "the shared material must stay untouched";

  // Half-transparent tint blends over the background.
  // Yellow × half-transparent cyan = half green over the black background.
  left->GetMaterial()->SetColor(Color(0, 1, 1, 0.5f));
  shot = Frame();
  EXPECT_PRED3(NearTol, shot->GetPixel(16, 32), Color32(0, 127, 0, 255), 3);
}

TEST_F(GfxTest, DrawOrderFarToNearThenLaterSiblingOnTop) {
  MakeCamera();
  auto mat = std::make_shared<Material>();
  GameObject* root = GameObject::Create("root");
  MakeQuad("first", Quad(-1, -1, 0.5f, 1, RED), mat, root);
  MakeQuad("second", Quad(-0.5f, -1, 1, 1, GREEN), mat, root);
  auto shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(32, 32), GREEN) << "equal depth: the later sibling is on top";

  // Moving the first one nearer to the camera puts it on top, whatever the hierarchy says.
  root->Child(0)->GetTransform().SetLocalPosition({0, 0, -1});
  shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(32, 32), RED);

  // Back at equal depth, reordering siblings reorders the drawing.
  root->Child(0)->GetTransform().SetLocalPosition({0, 0, 0});
  root->Child(1)->SetAsFirstSibling();
  shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(32, 32), RED);
}

TEST_F(GfxTest, HiddenObjectsDisappearAndReturn) {
  MakeCamera();
  auto mat = std::make_shared<Material>();
  MeshRenderer* r = MakeQuad("quad", Quad(-1, -1, 1, 1, BLUE), mat);
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLUE);
  r->GetGameObject().SetActive(false);
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLACK);
  r->GetGameObject().SetActive(true);
  r->SetEnabled(false);
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLACK);
  r->SetEnabled(true);
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLUE);
  Object::Destroy(&r->GetGameObject());
  Frame();
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLACK);
}

TEST_F(GfxTest, TexturedMaterialSamplesMainTex) {
  MakeCamera();
  auto tex = std::make_shared<Texture>(2, 2);
  tex->SetFilter(FilterMode::Point);
  tex->SetPixel(0, 0, RED);    // bottom-left
  tex->SetPixel(1, 0, GREEN);  // bottom-right
  tex->SetPixel(0, 1, BLUE);   // top-left
  tex->SetPixel(1, 1, Color32(255, 255, 255, 255));
  tex->Apply();
  auto mat = std::make_shared<Material>();
  mat->SetTexture("_MainTex", tex);
  MakeQuad("quad", Quad(-1, -1, 1, 1), mat);
  auto shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(10, 10), RED);
  EXPECT_PRED2(Near, shot->GetPixel(54, 10), GREEN);
  EXPECT_PRED2(Near, shot->GetPixel(10, 54), BLUE);
}

// A glyph atlas is an alpha picture written a block at a time after its first upload: each
// block must reach the GPU in place, rows already there untouched, and sample as white.
TEST_F(GfxTest, AlphaPictureBlocksReachTheGpuInPlace) {
  MakeCamera(1.0f, Color::White());
  auto tex = Texture::CreateAlpha(4, 4);
  tex->SetFilter(FilterMode::Point);
  const std::vector<uint8_t> opaque(4, 255), clear(4, 0);
  tex->SetAlphaBlock(0, 0, 2, 2, opaque);  // bottom-left quarter
  auto mat = std::make_shared<Material>();
  mat->SetTexture("_MainTex", tex);
  const Color32 red = RED, white(255, 255, 255, 255);
  MakeQuad("quad", Quad(-1, -1, 1, 1, red), mat);
  auto shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(8, 8), red);
  EXPECT_PRED2(Near, shot->GetPixel(56, 56), white);

  tex->SetAlphaBlock(2, 2, 2, 2, opaque);  // top-right, after the first upload
  shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(56, 56), red);
  EXPECT_PRED2(Near, shot->GetPixel(8, 8), red) << "rows sent before are kept";
  EXPECT_PRED2(Near, shot->GetPixel(56, 8), white);

  tex->SetAlphaBlock(-1, 0, 2, 2, clear);  // clipped to its right column
  shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(4, 8), white);
  EXPECT_PRED2(Near, shot->GetPixel(20, 8), red);
  EXPECT_EQ(tex->GetPixel(3, 3), Color32(255, 255, 255, 255));
  EXPECT_EQ(tex->GetPixel(0, 0), Color32(255, 255, 255, 0));

  LogCapture quiet(false);
  tex->SetPixels(std::vector<Color32>(16, BLUE));
  EXPECT_TRUE(tex->Pixels().empty()) << "an alpha picture takes no RGBA pixels";

  // Made an RGBA picture, the same texture samples its own channels again.
  Texture blue(1, 1);
  blue.SetPixel(0, 0, BLUE);
  ASSERT_TRUE(tex->LoadImage(blue.EncodeToPNG()));
  EXPECT_FALSE(tex->IsAlpha());
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLACK) << "red vertices times a blue texel";
}

TEST_F(GfxTest, SpriteDrawsItsRectangleAroundThePivotWithATint) {
  MakeCamera();
  auto tex = std::make_shared<Texture>(4, 2);
  tex->SetFilter(FilterMode::Point);
  for (int y = 0; y < 2; ++y) {
    tex->SetPixel(0, y, RED);  // outside the sprite's rectangle
    tex->SetPixel(1, y, GREEN);
    tex->SetPixel(2, y, Color32(255, 255, 255, 255));
    tex->SetPixel(3, y, RED);
  }
  tex->Apply();
  // Texels 1..2 at 2 texels per unit: one unit wide, pivot at the bottom-left corner.
  auto sprite = Sprite::Create(tex, Rect{1, 0, 2, 2}, {0, 0}, 2.0f);
  EXPECT_EQ(sprite->Size(), Vec2(1, 1));
  auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetColor(Color(1, 1, 0, 1));
  auto shot = Frame();
  EXPECT_PRED2(Near, shot->GetPixel(40, 40), GREEN);                      // left texel
  EXPECT_PRED2(Near, shot->GetPixel(56, 40), Color32(255, 255, 0, 255));  // white × yellow
  EXPECT_PRED2(Near, shot->GetPixel(20, 40), BLACK) << "nothing left of the pivot";
  EXPECT_PRED2(Near, shot->GetPixel(40, 20), BLACK) << "nothing below the pivot";
}

TEST_F(GfxTest, ManyObjectsDrawInFewCallsAndTintsCostNoRebuild) {
  Camera* cam = MakeCamera();
  auto mat = std::make_shared<Material>();
  std::vector<MeshRenderer*> cells;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      float x0 = -1 + x * 0.1f, y0 = -1 + y * 0.1f;
      cells.push_back(MakeQuad("cell", Quad(x0, y0, x0 + 0.1f, y0 + 0.1f), mat));
    }
  Frame();
  EXPECT_EQ(Graphics::DrawCallsLastFrame(), 1);
  Frame();
  EXPECT_EQ(Graphics::BytesUploadedLastFrame(), 0u) << "an unchanged frame sends nothing";
  cam->SetOrthographicSize(0.5f);
  cam->GetTransform().SetPosition({0.3f, 0.2f, -10});
  Frame();
  EXPECT_EQ(Graphics::BytesUploadedLastFrame(), 0u) << "panning and zooming send nothing";
  cam->SetOrthographicSize(1.0f);
  cam->GetTransform().SetPosition({0, 0, -10});
  cells[0]->GetMaterial()->SetColor(Color(1, 0, 0, 1));
  cells[5]->GetGameObject().SetActive(false);
  auto shot = Frame();
  EXPECT_LE(Graphics::DrawCallsLastFrame(), 2);
  EXPECT_LE(Graphics::BytesUploadedLastFrame(), 2u * 4 * 8) << "a tint and a hide rewrite two quads' colours";
  EXPECT_PRED2(Near, shot->GetPixel(1, 1), RED);
  EXPECT_PRED2(Near, shot->GetPixel(17, 1), BLACK);

  Graphics::SetBatching(false);
  Frame();
  EXPECT_EQ(Graphics::DrawCallsLastFrame(), 399);
  Graphics::SetBatching(true);
}

TEST_F(GfxTest, RenderTargetReadBackIntoTexture) {
  Camera* screenCam = MakeCamera();
  screenCam->cullingMask = 1u << 0;
  GameObject* offGo = GameObject::Create("Offscreen");
  offGo->GetTransform().SetPosition({10, 0, -10});
  auto* off = offGo->AddComponent<Camera>();
  off->SetOrthographicSize(1);
  off->backgroundColor = Color(0, 0, 1, 1);
  auto target = std::make_shared<RenderTarget>(30, 20);
  off->SetTargetTexture(target);
  auto mat = std::make_shared<Material>();
  // A red quad covering the left half of what the off-screen camera sees.
  MeshRenderer* r = MakeQuad("stage", Quad(-1.5f, -1, 0, 1, RED), mat);
  r->GetGameObject().GetTransform().SetPosition({10, 0, 0});
  r->GetGameObject().layer = 3;
  off->cullingMask = 1u << 3;
  auto screen = Frame();
  EXPECT_PRED2(Near, screen->GetPixel(32, 32), BLACK) << "layer 3 is culled from the screen camera";

  Texture picture(30, 20);
  RenderTarget::SetActive(target.get());
  picture.ReadPixels(Rect{0, 0, 30, 20}, 0, 0);
  RenderTarget::SetActive(nullptr);
  EXPECT_EQ(off->PixelWidth(), 30);
  EXPECT_PRED2(Near, picture.GetPixel(5, 10), RED);
  EXPECT_PRED2(Near, picture.GetPixel(25, 10), BLUE);

  // Reading a rectangle that sticks out of the target copies only the overlap.
  Texture part(10, 10);
  RenderTarget::SetActive(target.get());
  part.ReadPixels(Rect{25, 15, 10, 10}, 2, 2);
  RenderTarget::SetActive(nullptr);
  EXPECT_PRED2(Near, part.GetPixel(2, 2), BLUE);
  EXPECT_EQ(part.GetPixel(9, 9), Color32(0, 0, 0, 0));
}

}  // namespace
}  // namespace platform::testing
