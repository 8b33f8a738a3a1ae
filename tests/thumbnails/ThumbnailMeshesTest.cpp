// A thumbnail plan cut into the stage's per-frame meshes.
#include <gtest/gtest.h>

#include "library/ThumbnailMeshes.h"

using namespace platform;

namespace {

// A strip of `triangles` triangles, vertex i at (i, tag).
VectorMesh Strip(size_t triangles, float tag) {
  VectorMesh mesh;
  for (size_t i = 0; i < triangles + 2; ++i) {
    mesh.positions.emplace_back(static_cast<float>(i), tag, 0.0f);
    mesh.colors.emplace_back(tag, 0, 0, 1);
    mesh.uvs.emplace_back(0, 0);
  }
  // Triangle i starts at vertex i and has i + 2 as its second corner, so the x of its first two
  // corners tells which triangle of the strip it is. The tests below rely on this index order.
  for (uint32_t i = 0; i < triangles; ++i) mesh.indices.insert(mesh.indices.end(), {i, i + 2, i + 1});
  return mesh;
}

size_t Triangles(const std::vector<ThumbnailMeshes::Part>& frame) {
  size_t n = 0;
  for (const ThumbnailMeshes::Part& part : frame) n += part.mesh->Triangles().size() / 3;
  return n;
}

}  // namespace

// With P triangles per frame, the three strips hold 2P + 100, 10 and P - 50, together 3P + 60:
// three full frames and a fourth with 60.
TEST(ThumbnailMeshes, PiecesAreCutIntoFramesInDrawingOrderWithTheirOwnVertices) {
  constexpr size_t PER_FRAME = ThumbnailMeshes::TRIANGLES_PER_FRAME;
  ThumbnailPlan plan;
  plan.regions.push_back({Strip(PER_FRAME * 2 + 100, 1), {}});
  plan.regions.push_back({Strip(10, 2), {}});
  plan.lines = Strip(PER_FRAME - 50, 3);
  const ThumbnailMeshes cut = CutThumbnailMeshes(std::move(plan));
  ASSERT_EQ(cut.frames.size(), 4u);
  EXPECT_EQ(Triangles(cut.frames[0]), PER_FRAME);
  EXPECT_EQ(Triangles(cut.frames[1]), PER_FRAME);
  EXPECT_EQ(Triangles(cut.frames[2]), PER_FRAME);  // 100 + 10 + the first lines
  EXPECT_EQ(Triangles(cut.frames[3]), 60u);
  std::vector<int> order;
  for (const auto& frame : cut.frames)
    for (const auto& part : frame) order.push_back(part.region);
  // A region cut over several frames gives one part in each, so region 0 appears three times; the
  // line art carries -1 and spans the last two frames.
  EXPECT_EQ(order, (std::vector<int>{0, 0, 0, 1, -1, -1}));
  // Every part draws its triangles of the source, in order, from vertices of its own.
  float expectedTag = 1;
  uint32_t expectedFirst = 0;
  for (const auto& frame : cut.frames)
    for (const auto& part : frame) {
      const Mesh& mesh = *part.mesh;
      const float tag = mesh.Vertices()[mesh.Triangles()[0]].y;
      // A new tag means the next source strip, so counting restarts at 0. Within one tag it runs
      // on across frame borders, which catches a lost or repeated triangle at a cut.
      if (tag != expectedTag) {
        expectedTag = tag;
        expectedFirst = 0;
      }
      for (size_t t = 0; t < mesh.Triangles().size(); t += 3) {
        const Vec3 a = mesh.Vertices()[mesh.Triangles()[t]], b = mesh.Vertices()[mesh.Triangles()[t + 1]];
        ASSERT_EQ(a, Vec3(static_cast<float>(expectedFirst), tag, 0));
        ASSERT_EQ(b, Vec3(static_cast<float>(expectedFirst + 2), tag, 0));
        ++expectedFirst;
      }
      // A run of n strip triangles touches n + 2 vertices; a part that copied the whole source's
      // vertices would exceed this.
      EXPECT_LE(mesh.VertexCount(), mesh.Triangles().size() / 3 + 2);
    }
  EXPECT_TRUE(cut.plan.lines.Empty());
  EXPECT_TRUE(cut.plan.regions[0].mesh.Empty());
}

TEST(ThumbnailMeshes, ASpecialPictureOrNothingStillHasAFrame) {
  ThumbnailPlan special;
  special.specialImage = {2, 2, std::vector<uint8_t>(16, 255)};
  special.lines = Strip(3, 1);
  const ThumbnailMeshes withPicture = CutThumbnailMeshes(std::move(special));
  ASSERT_EQ(withPicture.frames.size(), 1u);
  EXPECT_EQ(withPicture.frames[0].size(), 1u);
  const ThumbnailMeshes empty = CutThumbnailMeshes({});
  // An empty plan gives one frame without parts, not zero frames.
  ASSERT_EQ(empty.frames.size(), 1u);
  EXPECT_TRUE(empty.frames[0].empty());
}
