#include <gtest/gtest.h>

#include <vector>

#include "GfxFixture.h"
#include "platform/core/Log.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/detail/DrawBatcher.h"

namespace platform {
namespace {

// An id kept after its item was removed names a slot that another renderer may own now;
// every call with it is refused and the new owner's item stays as it was.
TEST(DrawBatcherIds, StaleIdsAreRefusedAndLeaveTheSlotsNewItemAlone) {
  DrawBatcher batcher;
  const DrawItemId first = batcher.Add();
  batcher.Remove(first);
  const DrawItemId second = batcher.Add();
  ASSERT_EQ(second.index, first.index) << "the freed slot is reused";
  batcher.Item(second).tint = Color(0, 1, 0, 1);

  LogCapture log(false);
  // Debug builds stop at the first; release builds refuse each one with a log line.
  EXPECT_DEBUG_DEATH(batcher.Item(first).tint = Color(1, 0, 0, 1), "API misuse");
  EXPECT_DEBUG_DEATH(batcher.Changed(first, DrawBatcher::CHANGED_COLORS), "API misuse");
  EXPECT_DEBUG_DEATH(batcher.Remove(first), "API misuse");
  EXPECT_DEBUG_DEATH(batcher.Remove(DrawItemId{99, 0}), "API misuse");
#ifdef NDEBUG
  EXPECT_EQ(log.Count("stale or unknown draw item id"), 4u);
#endif
  EXPECT_FALSE(batcher.IsLive(first));
  EXPECT_TRUE(batcher.IsLive(second));
  EXPECT_EQ(batcher.Item(second).tint, Color(0, 1, 0, 1));
  EXPECT_EQ(batcher.LiveItems(), 1u);

  const size_t lines = log.Lines().size();
  batcher.Remove(DrawItemId{});
  EXPECT_EQ(log.Lines().size(), lines) << "a null id (a renderer that never drew) is no error";
}

// Overlapping translucent and opaque quads, a hidden one among them and a many-triangle
// mesh, drawn whole and then cut into chunks of every triangle, of a part of a mesh and of
// a few meshes: the pixels must not change, whatever the cut.
using testing::GfxTest;

class DrawBatcherScene : public GfxTest {
 protected:
  GameObject* BuildMixed() {
    GameObject* root = GameObject::Create("root");
    auto mat = std::make_shared<Material>();
    for (int i = 0; i < 6; ++i) {
      const float x = -1.0f + 0.3f * static_cast<float>(i);
      const uint8_t alpha = i % 2 ? 255 : 128;
      MeshRenderer* r = MakeQuad(
          "quad", Quad(x, -1, x + 0.5f, 0.2f, Color32(uint8_t(40 * i), 200, uint8_t(255 - 40 * i), alpha)), mat, root);
      if (i == 3) r->GetGameObject().SetActive(false);
    }
    auto grid = std::make_shared<Mesh>();
    std::vector<Vec3> vertices;
    std::vector<Color32> colors;
    std::vector<uint32_t> triangles;
    for (int k = 0; k < 8; ++k) {
      const float x = -1.0f + 0.25f * static_cast<float>(k);
      const uint32_t b = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(), {{x, 0, 0}, {x + 0.25f, 0, 0}, {x + 0.25f, 1, 0}, {x, 1, 0}});
      colors.insert(colors.end(), 4, Color32(uint8_t(30 * k), 90, 160, 255));
      triangles.insert(triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    grid->SetVertices(vertices);
    grid->SetColors(colors);
    grid->SetTriangles(triangles);
    MakeQuad("grid", grid, mat, root);
    return root;
  }
};

TEST_F(DrawBatcherScene, DrawingInChunksLeavesThePixelsAsTheyWere) {
  MakeCamera();
  auto shoot = [&](uint32_t chunk) {
    DrawBatcher::Instance().SetChunkIndices(chunk);
    GameObject* root = BuildMixed();
    DrawBatcher::Instance().ResetStats();
    auto shot = Frame();
    const int calls = DrawBatcher::Instance().DrawCalls();
    Object::Destroy(root);
    Frame();
    std::vector<Color32> pixels;
    for (int y = 0; y < shot->Height(); ++y)
      for (int x = 0; x < shot->Width(); ++x) pixels.push_back(shot->GetPixel(x, y));
    return std::make_pair(pixels, calls);
  };
  const auto [whole, wholeCalls] = shoot(DrawBatcher::DEFAULT_CHUNK_INDICES);
  for (uint32_t chunk : {3u, 9u, 30u}) {
    const auto [cut, calls] = shoot(chunk);
    EXPECT_GT(calls, wholeCalls) << "chunk " << chunk << " cuts the draws";
    ASSERT_EQ(cut.size(), whole.size());
    for (size_t i = 0; i < cut.size(); ++i)
      ASSERT_EQ(cut[i], whole[i]) << "chunk " << chunk << ", pixel " << i % 64 << "," << i / 64;
  }
  DrawBatcher::Instance().SetChunkIndices(DrawBatcher::DEFAULT_CHUNK_INDICES);
}

// The same scene drawn in parts, each after the last with nothing cleared between them,
// makes the picture one draw makes, whatever the parts' budget; a part ends on the item
// that brings it to its budget.
TEST_F(DrawBatcherScene, PartsDrawnInTurnMakeTheWholePicture) {
  Camera* camera = MakeCamera();
  BuildMixed();
  const std::vector<Color32> whole = Frame()->Pixels();
  DrawBatcher& batcher = DrawBatcher::Instance();
  DrawBatcher::View view;
  view.viewProj = camera->ProjectionMatrix() * camera->ViewMatrix();
  view.position = camera->GetTransform().Position();
  struct PartCase {
    size_t indices;
    int parts;  // 0: not checked
  };
  // Six items show (one of the seven is hidden): a triangle's budget takes one a part.
  for (const PartCase& c : {PartCase{3, 6}, {13, 0}, {60, 0}, {0, 1}}) {
    DrawOrderCache cache;
    device->ScreenTarget().BindForDrawing();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    size_t at = 0;
    int parts = 0;
    do {
      const size_t next = batcher.DrawPart(view, cache, at, c.indices);
      ASSERT_GT(next, at) << c.indices;
      if (c.indices > 0 && next < cache.order.size()) {
        EXPECT_GE(batcher.IndicesDrawn(), c.indices);
      }
      at = next;
      ++parts;
    } while (at < cache.order.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (c.parts) {
      EXPECT_EQ(parts, c.parts) << c.indices;
    }
    EXPECT_EQ(Graphics::CaptureScreen()->Pixels(), whole) << "parts of " << c.indices << " indices";
  }
}

// New triangles of the same count over the same vertices: the drawing follows them.
TEST_F(GfxTest, ReplacedTrianglesOfTheSameCountAreDrawn) {
  MakeCamera();
  MeshPtr mesh = Quad(-1, -1, 1, 1, Color32(0, 0, 255, 255));
  mesh->SetTriangles({0, 1, 2});  // below the diagonal from bottom-left to top-right
  MakeQuad("half", mesh, std::make_shared<Material>());
  auto shot = Frame();
  const Color32 blue(0, 0, 255, 255), black(0, 0, 0, 255);
  EXPECT_PRED2(testing::Near, shot->GetPixel(48, 16), blue);
  EXPECT_PRED2(testing::Near, shot->GetPixel(16, 48), black);
  mesh->SetTriangles({0, 2, 3});  // above it
  shot = Frame();
  EXPECT_PRED2(testing::Near, shot->GetPixel(48, 16), black);
  EXPECT_PRED2(testing::Near, shot->GetPixel(16, 48), blue);
}

// Items that get their first vertices go after the others: only their own vertices are
// sent. A removal or a changed vertex count lays the pool out again; the picture is right
// through all of it.
TEST_F(GfxTest, NewItemsAreAppendedAndEveryChangeDrawsRight) {
  MakeCamera();
  auto mat = std::make_shared<Material>();
  const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), black(0, 0, 0, 255);
  MeshRenderer* left = MakeQuad("left", Quad(-1, -1, -0.5f, 1, red), mat);
  MeshRenderer* spare = MakeQuad("spare", Quad(0.5f, -1, 1, 1, blue), mat);
  Frame();
  Object::Destroy(&spare->GetGameObject());  // leaves room for one quad (gone at the frame's end)
  Frame();
  Frame();
  MeshRenderer* middle = MakeQuad("middle", Quad(-0.25f, -1, 0.25f, 1, green), mat);
  auto shot = Frame();
  const size_t quadBytes = 4 * (28 + 8);  // placed vertex and colour per vertex
  EXPECT_EQ(Graphics::BytesUploadedLastFrame() - 6 * 2 * sizeof(uint32_t), quadBytes)
      << "the new quad's vertices, and indices for both";
  EXPECT_PRED2(testing::Near, shot->GetPixel(8, 32), red);
  EXPECT_PRED2(testing::Near, shot->GetPixel(32, 32), green);

  MakeQuad("right", Quad(0.5f, -1, 1, 1, blue), mat);
  Object::Destroy(&left->GetGameObject());
  middle->GetMesh()->SetVertices({{-0.25f, -1, 0}, {0.25f, -1, 0}, {0.25f, 0, 0}, {-0.25f, 0, 0}, {0, 0, 0}});
  middle->GetMesh()->SetColors({green, green, green, green, green});
  Frame();
  shot = Frame();
  EXPECT_PRED2(testing::Near, shot->GetPixel(8, 32), black);
  EXPECT_PRED2(testing::Near, shot->GetPixel(32, 8), green) << "the lower half, below y = 0";
  EXPECT_PRED2(testing::Near, shot->GetPixel(32, 56), black);
  EXPECT_PRED2(testing::Near, shot->GetPixel(56, 32), blue);

  MakeQuad("again", Quad(-1, -1, -0.5f, 1, red), mat);  // appended after the new layout
  shot = Frame();
  EXPECT_PRED2(testing::Near, shot->GetPixel(8, 32), red);
  EXPECT_PRED2(testing::Near, shot->GetPixel(56, 32), blue);
  EXPECT_PRED2(testing::Near, shot->GetPixel(32, 8), green);
}

// A watch of a layer learns where its items change: a new tint where the item is, a move
// or a new mesh where it was and where it is once drawn; other layers' changes not at all,
// and past the most boxes kept, one box around them all.
TEST_F(GfxTest, ALayersWatchGetsTheBoxesOfItsItemsChanges) {
  MakeCamera();
  DrawBatcher& batcher = DrawBatcher::Instance();
  const uint32_t watch = batcher.WatchLayers(1u << 5);
  auto material = std::make_shared<Material>();
  MeshRenderer* quad = MakeQuad("quad", Quad(0, 0, 0.5f, 0.25f), material);
  quad->GetGameObject().layer = 5;
  quad->GetMaterial();
  MeshRenderer* other = MakeQuad("other", Quad(-1, -1, 1, 1), material);
  Frame();
  std::vector<Rect> boxes;
  batcher.TakeLayerChanges(watch, boxes);

  quad->GetMaterial()->SetColor(Color(1, 0, 0, 1));
  other->GetMaterial()->SetColor(Color(0, 1, 0, 1));
  Frame();
  ASSERT_TRUE(batcher.TakeLayerChanges(watch, boxes));
  EXPECT_EQ(boxes, (std::vector<Rect>{{0, 0, 0.5f, 0.25f}})) << "the tint; the other layer's is not watched";
  EXPECT_FALSE(batcher.TakeLayerChanges(watch, boxes));

  quad->GetGameObject().GetTransform().SetPosition({-0.5f, 0, 0});
  Frame();
  ASSERT_TRUE(batcher.TakeLayerChanges(watch, boxes));
  EXPECT_EQ(boxes, (std::vector<Rect>{{0, 0, 0.5f, 0.25f}, {-0.5f, 0, 0.5f, 0.25f}})) << "moved";
  quad->GetMesh()->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Frame();
  ASSERT_TRUE(batcher.TakeLayerChanges(watch, boxes));
  EXPECT_EQ(boxes, (std::vector<Rect>{{-0.5f, 0, 0.5f, 0.25f}, {-0.5f, 0, 1, 1}})) << "a new mesh";

  for (size_t i = 0; i <= DrawBatcher::WATCH_BOXES; ++i) {  // where it went is where the next move starts
    const float x = static_cast<float>(i) * 0.001f;
    quad->GetGameObject().GetTransform().SetPosition({x, 0, 0});
    Frame();
  }
  ASSERT_TRUE(batcher.TakeLayerChanges(watch, boxes));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].x, -0.5f, 1e-6f);
  EXPECT_NEAR(boxes[0].XMax(), 1 + 0.001f * DrawBatcher::WATCH_BOXES, 1e-4f);
  batcher.UnwatchLayers(watch);
}

}  // namespace
}  // namespace platform
