#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "GfxFixture.h"
#include "platform/gfx/GlCommon.h"

namespace platform::testing {
namespace {

const Color32 RED(255, 0, 0, 255), BLUE(0, 0, 255, 255), GREEN(0, 255, 0, 255), WHITE(255, 255, 255, 255);
const Color GREY(0.5f, 0.5f, 0.5f, 1);
constexpr int LAYER = 8;

TEST(TilePyramid, LevelsCoverTheBoundsAndNestInTheirAncestors) {
  const TilePyramid pyramid({-2, -1, 4, 2}, 256, 6);
  EXPECT_FLOAT_EQ(pyramid.Texel(0), 4.0f / 256);
  EXPECT_FLOAT_EQ(pyramid.Texel(3), 4.0f / 256 / 8);
  struct LevelCase {
    float pixel;
    int level;
  };
  // The nearest texel by ratio; beyond the levels the ends.
  for (const LevelCase& c :
       {LevelCase{4.0f / 256, 0}, {4.0f / 256 / 2.5f, 1}, {4.0f / 256 / 3.0f, 2}, {1.0f, 0}, {1e-6f, 5}, {0.0f, 5}})
    EXPECT_EQ(pyramid.LevelFor(c.pixel), c.level) << c.pixel;

  // Level 2: tiles of side 1 from (-2, -1); the bounds are two rows high, four tiles wide.
  const auto all = pyramid.Covering({-10, -10, 20, 20}, 2);
  EXPECT_EQ(all.size(), 8u) << "only the tiles that meet the bounds";
  const auto some = pyramid.Covering({-0.5f, -0.9f, 0.6f, 0.2f}, 2);
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0], (TileKey{2, 1, 0})) << "nearest the view's centre first";
  EXPECT_EQ(some[1], (TileKey{2, 2, 0}));
  EXPECT_EQ(pyramid.TileRect(some[1]), (Rect{0, -1, 1, 1}));
  EXPECT_TRUE(pyramid.Covering({5, 5, 1, 1}, 2).empty()) << "outside the bounds";

  const TileKey key{3, 5, 2};
  EXPECT_EQ(TileKey::Unpacked(key.Packed()), key);
  EXPECT_EQ(TilePyramid::Ancestor(key, 1), (TileKey{1, 1, 0}));
  EXPECT_EQ(TilePyramid::PartOf(key, TilePyramid::Ancestor(key, 1)), (Rect{0.25f, 0.5f, 0.25f, 0.25f}));
  EXPECT_EQ(TilePyramid::PartOf(key, key), (Rect{0, 0, 1, 1}));
}

class LayerTilesTest : public GfxTest {
 protected:
  // A grey canvas; on the tiled layer a red left half and a blue right half of [-1, 1]²,
  // and a green bar on another layer in front of them.
  void Build() {
    camera = MakeCamera(1.0f, GREY);
    auto material = std::make_shared<Material>();
    left = MakeQuad("left", Quad(-1, -1, 0, 1, RED), material);
    right = MakeQuad("right", Quad(0, -1, 1, 1, BLUE), material);
    right->GetMaterial();
    left->GetGameObject().layer = right->GetGameObject().layer = LAYER;
    GameObject* holder = GameObject::Create("tiles");
    tiles = holder->AddComponent<LayerTiles>();
    tiles->viewer = camera;
    tiles->layer = LAYER;
    tiles->bounds = {-1, -1, 2, 2};
    tiles->tilePixels = 32;
    MeshRenderer* bar = MakeQuad("bar", Quad(-0.1f, -1, 0.1f, 1, GREEN), material);
    bar->GetGameObject().GetTransform().SetLocalPosition({0, 0, -1});
  }
  // A frame with the camera moved a little; back and forth, so the view stays put.
  std::shared_ptr<Texture> Moving() {
    nudge = -nudge;
    camera->GetTransform().SetPosition({nudge, 0, -10});
    return Frame();
  }
  std::shared_ptr<Texture> Settled() {
    camera->GetTransform().SetPosition({0, 0, -10});
    for (int i = 0; i < tiles->settleFrames; ++i) Frame();
    return Frame();
  }
  Camera* camera = nullptr;
  MeshRenderer *left = nullptr, *right = nullptr;
  LayerTiles* tiles = nullptr;
  float nudge = 1e-4f;
};

// While the camera moves the tiles show the layer's picture under what is drawn in front
// of it; a view held still draws the layer itself again.
TEST_F(LayerTilesTest, TilesStandInForTheLayerWhileMovingAndTheLayerDrawsWhenSettled) {
  Build();
  auto live = Frame();
  EXPECT_FALSE(tiles->Showing()) << "a view that has not moved draws the layer";
  Moving();
  auto moving = Moving();
  ASSERT_TRUE(tiles->Showing());
  EXPECT_GT(tiles->CachedTiles(), 0u);
  for (auto [x, y, colour] : {std::tuple{12, 32, RED}, {52, 32, BLUE}, {32, 32, GREEN}, {12, 60, RED}}) {
    EXPECT_PRED3(NearTol, moving->GetPixel(x, y), colour, 8) << x << "," << y;
    EXPECT_PRED2(Near, live->GetPixel(x, y), colour) << x << "," << y;
  }
  auto settled = Settled();
  EXPECT_FALSE(tiles->Showing());
  EXPECT_EQ(settled->Pixels(), live->Pixels()) << "settled, the picture is the layer's own";

  // Zoomed out, the grey canvas shows around the layer's bounds.
  camera->SetOrthographicSize(2.0f);
  auto far = Frame();
  EXPECT_TRUE(tiles->Showing());
  EXPECT_PRED3(NearTol, far->GetPixel(2, 2), Color32(128, 128, 128, 255), 2);
  EXPECT_PRED3(NearTol, far->GetPixel(20, 32), RED, 8);
}

// A change of a renderer of the layer is seen in the tiles too.
TEST_F(LayerTilesTest, ChangesOfTheLayerAreDrawnIntoTheTiles) {
  Build();
  Frame();
  for (int i = 0; i < 4; ++i) Moving();
  ASSERT_TRUE(tiles->Showing());
  right->GetMaterial()->SetColor(Color(0, 0, 0, 1));
  Moving();
  auto shot = Moving();
  ASSERT_TRUE(tiles->Showing());
  EXPECT_PRED3(NearTol, shot->GetPixel(52, 32), Color32(0, 0, 0, 255), 8) << "the new tint";
  EXPECT_PRED3(NearTol, shot->GetPixel(12, 32), RED, 8);
  right->GetGameObject().SetActive(false);
  Moving();
  shot = Moving();
  EXPECT_PRED3(NearTol, shot->GetPixel(52, 32), Color32(128, 128, 128, 255), 8) << "hidden";
}

// A layer whose tiles take many frames to draw again (a frame's triangles are one item's):
// a change while the view moves shows in the frame it is made and in every frame after, at
// any zoom, though no tile of the new zoom is drawn yet; what is drawn over the changed item
// stays over it.
TEST_F(LayerTilesTest, AChangeShowsAtOnceInEveryTileWhileTheirDrawingsLag) {
  camera = MakeCamera(1.0f, GREY);
  auto material = std::make_shared<Material>();
  std::vector<MeshRenderer*> cells;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const float x0 = -1 + 0.25f * static_cast<float>(x), y0 = -1 + 0.25f * static_cast<float>(y);
      MeshRenderer* cell = MakeQuad("cell", Quad(x0, y0, x0 + 0.25f, y0 + 0.25f, WHITE), material);
      cell->GetMaterial()->SetColor(Color(0, 0, 1, 1));
      cell->GetGameObject().layer = LAYER;
      cells.push_back(cell);
    }
  // Over the cell from (0.25, 0.25) to (0.5, 0.5), nearer: a black bar, as line art is.
  MeshRenderer* bar = MakeQuad("bar", Quad(0.25f, 0.40f, 0.5f, 0.43f, Color32(0, 0, 0, 255)), material);
  bar->GetGameObject().layer = LAYER;
  bar->GetGameObject().GetTransform().SetLocalPosition({0, 0, -0.5f});
  tiles = GameObject::Create("tiles")->AddComponent<LayerTiles>();
  tiles->viewer = camera;
  tiles->layer = LAYER;
  tiles->bounds = {-1, -1, 2, 2};
  tiles->tilePixels = 32;
  tiles->frameTriangles = 0;
  Frame();
  Frame();
  for (int i = 0; i < 4; ++i) Moving();  // every tile of the full view, at once
  tiles->frameTriangles = 2;
  // The view is centred on the cell that changes: its middle is the screen's.
  auto move = [&](float size) {
    nudge = -nudge;
    camera->SetOrthographicSize(size);
    camera->GetTransform().SetPosition({0.375f + nudge, 0.375f, -10});
    return Frame();
  };
  for (int i = 0; i < 3; ++i) move(0.5f);
  ASSERT_TRUE(tiles->Showing());
  MeshRenderer* changed = cells[5 * 8 + 5];
  changed->GetMaterial()->SetColor(Color(1, 0, 0, 1));
  struct Step {
    float size;
    int frames;
  };
  // Below the bar, the bar and the cell below, at the zoom shown before, a finer and a
  // coarser one, and back.
  int frame = 0;
  for (const Step& step : {Step{0.5f, 1}, Step{0.25f, 6}, Step{1.0f, 4}, Step{0.5f, 3}})
    for (int i = 0; i < step.frames; ++i, ++frame) {
      auto shot = move(step.size);
      ASSERT_TRUE(tiles->Showing());
      EXPECT_PRED3(NearTol, shot->GetPixel(32, 30), RED, 8) << "frame " << frame << " at size " << step.size;
      const int barY = 32 + static_cast<int>(std::floor(0.04f * 32 / step.size));
      if (step.size <= 0.5f) {  // a texel wide at the full view
        EXPECT_PRED3(NearTol, shot->GetPixel(32, barY), Color32(0, 0, 0, 255), 8) << "frame " << frame;
      }
      EXPECT_PRED3(NearTol, shot->GetPixel(32, 32 - static_cast<int>(std::lround(0.2f * 32 / step.size))), BLUE, 8)
          << "the cell below, unchanged, frame " << frame;
    }

  // Many changes at once (a colour's regions all highlighted) are drawn again as well.
  for (MeshRenderer* cell : cells) cell->GetMaterial()->SetColor(Color(0, 1, 0, 1));
  for (float size : {0.5f, 0.125f, 1.0f}) {
    auto shot = move(size);
    EXPECT_PRED3(NearTol, shot->GetPixel(32, 30), GREEN, 8) << size;
    EXPECT_PRED3(NearTol, shot->GetPixel(4, 4), GREEN, 8) << size;
  }
}

// A frame stops drawing tiles once they have cost its triangles; the rest follow in later
// frames, and without a limit the frame draws all it may. The whole layer's tile comes
// first, drawn over as many frames as its items need, and is copied out in the frame after.
TEST_F(LayerTilesTest, TilesBeyondAFramesTrianglesWaitForTheNextFrames) {
  Build();
  Frame();
  Frame();  // the layer's renderers came, a change of the layer
  tiles->Invalidate();
  tiles->frameShare = 1.0f;
  // The view wants the four tiles of level 1.
  tiles->frameTriangles = 1;
  std::vector<int> drawn;
  for (int i = 0; i < 7; ++i) {
    Frame();
    drawn.push_back(tiles->TilesDrawnLastFrame());
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 1, 1, 1, 1, 0})) << "the whole layer's two items, then a tile a frame";
  EXPECT_EQ(tiles->CachedTiles(), 5u);
  EXPECT_PRED3(NearTol, Moving()->GetPixel(52, 32), BLUE, 8);

  tiles->Invalidate();
  tiles->frameTriangles = 0;
  Moving();
  EXPECT_EQ(tiles->TilesDrawnLastFrame(), 5) << "no limit: every tile in one frame";
}

// The kept tiles stay within the budget (the view's own tiles apart): a tile let go is
// freed, though a slot hidden since still held its texture.
TEST_F(LayerTilesTest, TilesPastTheBudgetAreFreed) {
  Build();
  tiles->tilePixels = 8;  // 64 tiles of level 3 in the view, 16 of level 2 zoomed out
  Frame();
  tiles->maxTiles = 4;
  tiles->frameTriangles = 0;
  tiles->frameShare = 1.0f;
  std::set<std::weak_ptr<Texture>, std::owner_less<>> seen;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Moving();
      for (MeshRenderer* r : tiles->GetGameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (const TexturePtr& t = r->GetMaterial()->MainTexture()) seen.insert(t);
    }
  };
  frames(12);
  camera->SetOrthographicSize(2.0f);
  frames(6);
  ASSERT_TRUE(tiles->Showing());
  const auto alive = std::count_if(seen.begin(), seen.end(), [](const auto& weak) { return !weak.expired(); });
  EXPECT_GE(seen.size(), 64u + 16u) << "both levels showed";
  EXPECT_LE(static_cast<size_t>(alive), 16 + tiles->maxTiles + 1)
      << "the view's tiles, the budget and the whole layer's";
}

// Tiles readied ahead draw the whole layer's tile in their first frame; a picture asked for
// a layer of no more than a frame's triangles is not drawn: the layer draws itself.
TEST_F(LayerTilesTest, ALayerWithinAFramesTrianglesDrawsItselfInsteadOfItsPicture) {
  Build();
  tiles->GetGameObject().SetActive(false);
  const auto live = Frame();  // the layer's renderers are drawn once, without the tiles
  tiles->GetGameObject().SetActive(true);
  tiles->PrepareAhead();
  tiles->DrawViewAhead();
  auto shot = Frame();
  EXPECT_EQ(tiles->TilesDrawnLastFrame(), 1) << "the whole layer's tile, in the first frame";
  EXPECT_TRUE(tiles->Ready());
  EXPECT_EQ(shot->Pixels(), live->Pixels());
  shot = Frame();
  EXPECT_FALSE(tiles->ShowingPicture());
  EXPECT_EQ(shot->Pixels(), live->Pixels());
  EXPECT_PRED3(NearTol, Moving()->GetPixel(52, 32), BLUE, 8) << "the whole layer's tile stands in";
}

// Under a time share the frame that has to build the draw order of a layer of many frames'
// triangles draws nothing else; held back, a settled view's tiles wait while the whole
// layer's tile is still drawn.
TEST_F(LayerTilesTest, UnderATimeShareTheOrderIsBuiltInAFrameOfItsOwnAndHeldBackViewTilesWait) {
  Build();
  tiles->GetGameObject().SetActive(false);
  Frame();
  tiles->GetGameObject().SetActive(true);
  tiles->PrepareAhead();
  tiles->frameMilliseconds = 1000;
  tiles->frameTriangles = 1;  // the layer's four triangles are more than two frames'
  tiles->drawViewTilesAhead = false;
  std::vector<int> drawn;
  for (int i = 0; i < 5; ++i) {
    Frame();
    drawn.push_back(tiles->TilesDrawnLastFrame());
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 0, 0}))
      << "the order alone, the whole layer's tile over two frames, then no view tiles";
  EXPECT_EQ(tiles->CachedTiles(), 1u);

  tiles->drawViewTilesAhead = true;
  Frame();
  EXPECT_EQ(tiles->TilesDrawnLastFrame(), 1) << "let go, the view's tiles come, a frame's triangles at a time";
  EXPECT_EQ(tiles->CachedTiles(), 2u);
}

// The picture of a settled view, drawn ahead a few items a frame while the layer draws
// itself, then stands in for the layer pixel for pixel. A change of the layer shows in the
// frame it is made; a move drops the picture.
TEST_F(LayerTilesTest, APictureOfTheSettledViewStandsInForTheLayer) {
  Build();
  tiles->tilePixels = 16;  // four strips of the 64-pixel view, by turns in the target's halves
  const auto live = Frame();
  tiles->frameTriangles = 1;
  tiles->DrawViewAhead();
  int frames = 0;
  for (; frames < 40; ++frames) {
    auto shot = Frame();
    if (tiles->Ready()) break;
    EXPECT_FALSE(tiles->ShowingPicture());
    EXPECT_EQ(shot->Pixels(), live->Pixels()) << "frame " << frames << ": the layer draws itself meanwhile";
  }
  ASSERT_TRUE(tiles->Ready());
  EXPECT_GE(frames, 4) << "the whole layer's tile and the picture, an item a frame";
  auto shot = Frame();
  EXPECT_TRUE(tiles->ShowingPicture());
  EXPECT_FALSE(tiles->Showing());
  EXPECT_EQ(shot->Pixels(), live->Pixels());

  right->GetMaterial()->SetColor(Color(0, 0, 0, 1));
  shot = Frame();
  EXPECT_FALSE(tiles->ShowingPicture());
  EXPECT_PRED3(NearTol, shot->GetPixel(52, 32), Color32(0, 0, 0, 255), 2) << "the change, at once";
  EXPECT_PRED3(NearTol, shot->GetPixel(12, 32), RED, 2);

  // Asked again, then moved before it is done, and once done: no picture either way.
  tiles->DrawViewAhead();
  Frame();
  Moving();
  for (int i = 0; i < 10; ++i) Settled();
  EXPECT_TRUE(tiles->Ready());
  EXPECT_FALSE(tiles->ShowingPicture());
  tiles->DrawViewAhead();
  for (int i = 0; i < 40 && !tiles->Ready(); ++i) Frame();
  Frame();
  ASSERT_TRUE(tiles->ShowingPicture());
  auto moving = Moving();
  EXPECT_FALSE(tiles->ShowingPicture());
  EXPECT_TRUE(tiles->Showing());
  EXPECT_PRED3(NearTol, moving->GetPixel(52, 32), Color32(0, 0, 0, 255), 8);
}

TEST_F(GfxTest, ACameraThatDropsALayerStopsDrawingIt) {
  Camera* camera = MakeCamera(1.0f, Color::Black());
  MeshRenderer* quad = MakeQuad("quad", Quad(-1, -1, 1, 1, WHITE), std::make_shared<Material>());
  quad->GetGameObject().layer = 3;
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), WHITE);
  camera->cullingMask &= ~(1u << 3);
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), Color32(0, 0, 0, 255));
  camera->cullingMask = ~0u;
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), WHITE);
}

// A picture copied from a target on the GPU draws like one uploaded from pixels.
TEST_F(GfxTest, ATextureCopiedFromATargetDrawsItsPartOfTheTarget) {
  RenderTarget target(8, 4, 1);
  target.BindForDrawing();
  glEnable(GL_SCISSOR_TEST);
  glScissor(4, 0, 4, 4);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  auto texture = std::make_shared<Texture>(2, 2);
  texture->CopyFromTarget(target, {4, 0, 4, 4});
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_TRUE(texture->GpuOnly());
  EXPECT_TRUE(texture->EncodeToPNG().empty());
  EXPECT_EQ(texture->GetPixel(0, 0), Color32(0, 0, 0, 0)) << "no CPU copy";

  MakeCamera(1.0f, Color::Black());
  auto material = std::make_shared<Material>();
  material->SetMainTexture(texture);
  MakeQuad("quad", Quad(-1, -1, 1, 1), material);
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), GREEN);

  std::vector<Color32> blue(16, BLUE);
  texture->SetPixels(blue);
  texture->Apply();
  EXPECT_FALSE(texture->GpuOnly());
  EXPECT_PRED2(Near, Frame()->GetPixel(32, 32), BLUE) << "pixels set on the CPU replace the copy";
}

}  // namespace
}  // namespace platform::testing
