#include <gtest/gtest.h>

#include "platform/gfx/VectorUpload.h"

namespace platform {
namespace {

// Solid geometry keeps no texture coordinates on the CPU; a mesh with any gradient part
// keeps every vertex's, the solid parts' (0, 0) included, so the gradient lines up.
TEST(VectorUploadTest, TextureCoordinatesAreKeptOnlyWhereAGradientNeedsThem) {
  VectorGeometry solid;
  solid.vertices = {{0, 0}, {100, 0}, {0, 100}};
  solid.indices = {0, 1, 2};
  solid.color = Color(1, 0, 0, 1);
  VectorGeometry gradient = solid;
  gradient.color = Color::White();
  gradient.uvs = {{0, 0}, {1, 0}, {0, 1}};

  const MeshPtr plain = MeshFrom(FillMesh({solid, solid}, 100, false));
  EXPECT_TRUE(plain->UV().empty());
  EXPECT_EQ(plain->VertexCount(), 6u);
  EXPECT_EQ(plain->Colors().at(5), Color32(255, 0, 0, 255));

  const MeshPtr mixed = MeshFrom(FillMesh({solid, gradient}, 100, false));
  ASSERT_EQ(mixed->UV().size(), 6u);
  EXPECT_EQ(mixed->UV()[0], Vec2(0, 0));
  EXPECT_EQ(mixed->UV()[4], Vec2(1, 0));

  // Refilling a mesh that had coordinates with solid geometry leaves none behind.
  FillMeshFrom(*mixed, FillMesh({solid}, 100, false));
  EXPECT_TRUE(mixed->UV().empty());
  EXPECT_EQ(mixed->Triangles().size(), 3u);
}

}  // namespace
}  // namespace platform
