/*
 * Checks by reading pixels back that a frame is drawn when something changed and skipped when
 * nothing did, and that items beyond the camera's view are left out. Each test builds a small
 * scene, steps it with Frame() and then reads LastFrameDrawn() or Culled(), which tell of the
 * frame just run and so must be read before the next. With the camera at x = 0 the 64 pixels span
 * world -1 to 1, 32 a unit: pixel 48 is about world 0.5.
 */
#include <functional>
#include <vector>

#include "GfxFixture.h"
#include "platform/gfx/detail/DrawBatcher.h"

namespace platform::testing {
namespace {

const Color32 RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), BLACK(0, 0, 0, 255);

// A frame with nothing changed keeps the picture without drawing; each kind of change
// draws the next frame, showing the change, and the frame after it is idle again.
TEST_F(GfxTest, OnlyFramesWithAChangeAreDrawn) {
  Camera* camera = MakeCamera();
  auto shared = std::make_shared<Material>();
  GameObject* root = GameObject::Create("root");
  MeshRenderer* own = MakeQuad("own", Quad(-1, -1, 0, 1, RED), shared, root);
  // Splits this quad's material from the shared one before the first frame, so the first case
  // changes a tint and nothing else. The shared material's later green tint then leaves this quad
  // red.
  own->GetMaterial();
  MeshPtr rightMesh = Quad(0, -1, 1, 0, BLUE);
  MeshRenderer* right = MakeQuad("shared", rightMesh, shared, root);
  auto texture = std::make_shared<Texture>(1, 1);
  texture->SetPixel(0, 0, Color32(255, 255, 255, 255));
  texture->Apply();
  auto texturedMaterial = std::make_shared<Material>();
  texturedMaterial->SetMainTexture(texture);
  // Nearer the camera than the other quads, it covers the top quarter of the view, rows 48 to 63.
  MakeQuad("textured", Quad(-1, 0.5f, 1, 1), texturedMaterial, root)
      ->GetGameObject()
      .GetTransform()
      .SetLocalPosition({0, 0, -1});
  Frame();
  ASSERT_TRUE(Graphics::LastFrameDrawn());

  auto shot = Frame();
  EXPECT_FALSE(Graphics::LastFrameDrawn()) << "nothing changed";
  EXPECT_PRED2(Near, shot->GetPixel(16, 16), RED) << "the screen keeps its picture";

  struct Case {
    const char* change;
    std::function<void()> apply;
    int x, y;
    Color32 expected;
  };
  // The order matters, as each case starts from the state the ones before it left. Vertex colour
  // times tint gives the expected pixel: red 255 by 0.5 is 128, and blue under the shared green
  // tint is black until the mesh itself turns green.
  const std::vector<Case> cases = {
      {"own material tint", [&] { own->GetMaterial()->SetColor(Color(0.5f, 1, 1, 1)); }, 16, 16,
       Color32(128, 0, 0, 255)},
      {"shared material edited in place", [&] { shared->SetColor(Color(0, 1, 0, 1)); }, 48, 16, BLACK},
      {"mesh colours",
       [&] {
         rightMesh->SetColors({GREEN, GREEN, GREEN, GREEN});
       },
       48, 16, GREEN},
      {"parent moved",
       [&] {
         // The tinted left quad now spans -0.5 to 0.5, so it reaches pixel 40 (world 0.27), where
         // the green quad was.
         root->GetTransform().SetLocalPosition({0.5f, 0, 0});
       },
       40, 16, Color32(128, 0, 0, 255)},
      {"parent moved back",
       [&] {
         root->GetTransform().SetLocalPosition({0, 0, 0});
       },
       48, 16, GREEN},
      {"object hidden", [&] { right->GetGameObject().SetActive(false); }, 48, 16, BLACK},
      {"object shown", [&] { right->GetGameObject().SetActive(true); }, 48, 16, GREEN},
      {"renderer disabled", [&] { right->SetEnabled(false); }, 48, 16, BLACK},
      {"renderer enabled", [&] { right->SetEnabled(true); }, 48, 16, GREEN},
      {"texture pixels",
       [&] {
         texture->SetPixel(0, 0, Color32(0, 0, 255, 255));
         texture->Apply();
       },
       32, 60, BLUE},
      {"camera moved",
       [&] {
         // The view becomes -2 to 0, which puts pixel 16 at world -1.48, left of every quad.
         camera->GetTransform().SetPosition({-1, 0, -10});
       },
       16, 16, BLACK},
      {"camera back",
       [&] {
         camera->GetTransform().SetPosition({0, 0, -10});
       },
       48, 16, GREEN},
      {"camera background", [&] { camera->backgroundColor = Color(1, 1, 1, 1); }, 48, 40, Color32(255, 255, 255, 255)},
      {"redraw asked for", [] { Graphics::RequestRedraw(); }, 48, 16, GREEN},
  };
  for (const Case& c : cases) {
    c.apply();
    shot = Frame();
    EXPECT_TRUE(Graphics::LastFrameDrawn()) << c.change;
    EXPECT_PRED2(Near, shot->GetPixel(c.x, c.y), c.expected) << c.change;
    Frame();
    EXPECT_FALSE(Graphics::LastFrameDrawn()) << "the frame after: " << c.change;
  }

  // Setting what is already set is no change.
  root->GetTransform().SetLocalPosition({0, 0, 0});
  right->GetGameObject().SetActive(true);
  // The same tint the second case set, and no later case touched it.
  shared->SetColor(Color(0, 1, 0, 1));
  Frame();
  EXPECT_FALSE(Graphics::LastFrameDrawn());
}

// A camera that draws into a texture draws every frame: its picture is wanted by whoever
// reads the texture.
TEST_F(GfxTest, CamerasDrawingIntoTexturesAlwaysDraw) {
  MakeCamera();
  GameObject* go = GameObject::Create("Offscreen");
  go->GetTransform().SetPosition({0, 0, -10});
  auto* off = go->AddComponent<Camera>();
  off->SetTargetTexture(std::make_shared<RenderTarget>(8, 8));
  // The first frame would draw anyway for the new objects; the second has no change left but the
  // offscreen camera.
  Frame();
  Frame();
  EXPECT_TRUE(Graphics::LastFrameDrawn());
  go->SetActive(false);
  // Hiding the camera may itself count as a change, so the second frame is the one checked.
  Frame();
  Frame();
  EXPECT_FALSE(Graphics::LastFrameDrawn());
}

// Objects wholly outside the view cost nothing, and show when the view comes to them.
TEST_F(GfxTest, ObjectsOutsideTheViewAreLeftOut) {
  Camera* camera = MakeCamera();
  auto mat = std::make_shared<Material>();
  MakeQuad("here", Quad(-1, -1, 1, 1, RED), mat);
  MeshRenderer* far = MakeQuad("far", Quad(-1, -1, 1, 1, GREEN), mat);
  far->GetGameObject().GetTransform().SetPosition({10, 0, 0});
  MakeQuad("after", Quad(-0.25f, -0.25f, 0.25f, 0.25f, BLUE), mat);
  auto shot = Frame();
  // The far quad spans 9 to 11, wholly right of the view's edge at 1.
  EXPECT_EQ(DrawBatcher::Instance().Culled(), 1u);
  EXPECT_PRED2(Near, shot->GetPixel(8, 8), RED);
  EXPECT_PRED2(Near, shot->GetPixel(32, 32), BLUE) << "the item after a left-out one still draws";

  camera->GetTransform().SetPosition({10, 0, -10});
  shot = Frame();
  EXPECT_EQ(DrawBatcher::Instance().Culled(), 2u);
  EXPECT_PRED2(Near, shot->GetPixel(32, 32), GREEN);

  // Half in view is in view.
  camera->GetTransform().SetPosition({11.5f, 0, -10});
  // The view is now 10.5 to 12.5 and the green quad ends at 11, filling the 16 leftmost columns.
  // The two left out are the quads around the origin.
  shot = Frame();
  EXPECT_EQ(DrawBatcher::Instance().Culled(), 2u);
  EXPECT_PRED2(Near, shot->GetPixel(8, 32), GREEN);
}

}  // namespace
}  // namespace platform::testing
