#include "library/ThumbnailMeshes.h"

#include <algorithm>

#include "platform/core/ParallelFor.h"
#include "platform/gfx/VectorUpload.h"

using namespace platform;

namespace {

// Triangles [first, first + count) of `mesh` with the vertices they use.
VectorMesh Part(const VectorMesh& mesh, size_t first, size_t count) {
  const auto begin = mesh.indices.begin() + static_cast<ptrdiff_t>(first * 3);
  const auto end = begin + static_cast<ptrdiff_t>(count * 3);
  const auto [lo, hi] = std::minmax_element(begin, end);
  const uint32_t low = *lo, high = *hi + 1;
  VectorMesh part;
  part.positions.assign(mesh.positions.begin() + low, mesh.positions.begin() + high);
  part.colors.assign(mesh.colors.begin() + low, mesh.colors.begin() + high);
  part.uvs.assign(mesh.uvs.begin() + low, mesh.uvs.begin() + high);
  part.indices.reserve(count * 3);
  for (auto it = begin; it != end; ++it) part.indices.push_back(*it - low);
  return part;
}

// Where each part comes from; the meshes are made afterwards, on worker threads.
struct Cut {
  VectorMesh* source;
  size_t first, count;  // triangles
  size_t frame, slot;
};

struct Cutter {
  ThumbnailMeshes& out;
  std::vector<Cut> cuts;
  size_t left = 0;  // triangles the last group may still take

  std::vector<ThumbnailMeshes::Part>& Frame() {
    if (out.frames.empty() || left == 0) {
      out.frames.emplace_back();
      left = ThumbnailMeshes::TRIANGLES_PER_FRAME;
    }
    return out.frames.back();
  }
  void Add(int region, VectorMesh& mesh) {
    const size_t triangles = mesh.indices.size() / 3;
    for (size_t first = 0; first < triangles;) {
      std::vector<ThumbnailMeshes::Part>& group = Frame();
      const size_t count = std::min(left, triangles - first);
      cuts.push_back({&mesh, first, count, out.frames.size() - 1, group.size()});
      group.push_back({nullptr, region});
      first += count;
      left -= count;
    }
  }
  // A mesh that is not cut is taken over whole: the plan's meshes are not kept.
  void MakeMeshes() {
    ParallelFor(cuts.size(), WorkersFor(cuts.size(), 1), [this](size_t k) {
      const Cut& cut = cuts[k];
      const bool whole = cut.first == 0 && cut.count == cut.source->indices.size() / 3;
      out.frames[cut.frame][cut.slot].mesh = whole ? MeshFrom(std::move(*cut.source))
                                                   : MeshFrom(Part(*cut.source, cut.first, cut.count));
    });
  }
};

}  // namespace

ThumbnailMeshes CutThumbnailMeshes(ThumbnailPlan plan) {
  ThumbnailMeshes out;
  out.plan = std::move(plan);
  ThumbnailPlan& cut = out.plan;
  Cutter cutter{out, {}};
  if (!cut.specialImage.Empty()) cutter.Frame();  // the picture is drawn first, behind the regions
  for (size_t r = 0; r < cut.regions.size(); ++r) {
    cutter.Add(static_cast<int>(r), cut.regions[r].mesh);
  }
  cutter.Add(-1, cut.lines);
  cutter.MakeMeshes();
  for (ThumbnailPiece& piece : cut.regions) piece.mesh = {};
  cut.lines = {};
  // Nothing to draw still clears the target once.
  if (out.frames.empty()) cutter.Frame();
  return out;
}
