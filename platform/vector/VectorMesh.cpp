/*
 * Joins the geometries of a tessellated scene into one set of mesh arrays, placing each vertex by
 * its world transform, then scaling and optionally flipping it. Running totals fix every
 * geometry's slots and the arrays get their full size first, so writes touch separate ranges and
 * can run in any order, on one thread or several. Bounds measures the positions that result.
 */
#include "platform/vector/VectorMesh.h"

#include <algorithm>

#include "platform/core/ParallelFor.h"
#include "platform/vector/Affine.h"

namespace platform {

Rect VectorMesh::Bounds() const {
  if (positions.empty()) return {};
  // Starting from the first position, not from zero, keeps the origin out of a box that doesn't
  // reach it.
  Vec2 lo(positions[0]), hi(positions[0]);
  for (const Vec3& p : positions) {
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

VectorMesh FillMesh(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, bool flipY) {
  const float scale = svgUnitsPerWorldUnit > 0 ? 1.0f / svgUnitsPerWorldUnit : 1.0f;
  // Where each geometry's vertices and indices go, so that pieces are written in parallel.
  std::vector<size_t> firstVertex(geometry.size() + 1, 0), firstIndex(geometry.size() + 1, 0);
  // Vertex counts 4 and 3 give 0, 4, 7: geometry 1 starts at 4 and the last entry is the total.
  for (size_t k = 0; k < geometry.size(); ++k) {
    firstVertex[k + 1] = firstVertex[k] + geometry[k].vertices.size();
    firstIndex[k + 1] = firstIndex[k] + geometry[k].indices.size();
  }
  VectorMesh mesh;
  mesh.positions.resize(firstVertex.back());
  mesh.colors.resize(firstVertex.back());
  mesh.uvs.resize(firstVertex.back());
  mesh.indices.resize(firstIndex.back());
  auto write = [&](size_t k) {
    const VectorGeometry& g = geometry[k];
    const size_t first = firstVertex[k];
    const uint32_t base = static_cast<uint32_t>(first);
    for (size_t i = 0; i < g.vertices.size(); ++i) {
      Vec2 p = TransformPoint(g.worldTransform, g.vertices[i]) * scale;
      if (flipY) p.y = -p.y;
      mesh.positions[first + i] = Vec3(p, 0.0f);
      mesh.colors[first + i] = g.color;
      mesh.uvs[first + i] = i < g.uvs.size() ? g.uvs[i] : Vec2(0);
    }
    uint32_t* indices = mesh.indices.data() + firstIndex[k];
    for (size_t i = 0; i < g.indices.size(); ++i) indices[i] = base + g.indices[i];
  };
  constexpr size_t VERTICES_PER_WORKER = 50000;
  const size_t workers = WorkersFor(firstVertex.back(), VERTICES_PER_WORKER);
  if (workers <= 1) {
    for (size_t k = 0; k < geometry.size(); ++k) write(k);
    return mesh;
  }
  // Runs of geometries of about equal size, a few per worker, so that uneven ones balance.
  const size_t runs = workers * 4, perRun = (firstVertex.back() + runs - 1) / runs;
  std::vector<size_t> runStart{0};
  // A run closes once it holds perRun vertices; a geometry is never split. With 20 geometries of
  // 10000 vertices and 4 workers, perRun is 12500 and each run takes two.
  for (size_t k = 0; k < geometry.size(); ++k)
    if (firstVertex[k + 1] - firstVertex[runStart.back()] >= perRun) runStart.push_back(k + 1);
  // Geometries left after the last full run form a final one; without this entry they would stay
  // unwritten.
  if (runStart.back() != geometry.size()) runStart.push_back(geometry.size());
  ParallelFor(runStart.size() - 1, workers, [&](size_t r) {
    for (size_t k = runStart[r]; k < runStart[r + 1]; ++k) write(k);
  });
  return mesh;
}

}  // namespace platform
