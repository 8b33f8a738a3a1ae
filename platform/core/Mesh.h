#pragma once
// Triangle meshes with vertex colours and texture coordinates: plain data that the renderer
// draws and the colliders hit.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

/// Axis-aligned box in the mesh's own coordinates.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

/// Told after every change of a watched mesh.
class MeshWatcher {
 public:
  virtual void MeshChanged() = 0;

 protected:
  ~MeshWatcher() = default;
};

/// Vertex positions with optional per-vertex colours (white when absent) and texture
/// coordinates ((0, 0) when absent), and triangles as index triples. Every change bumps
/// Version(), which is how renderers and colliders notice it.
class Mesh {
 public:
  Mesh();
  /// A copy has the data and a version of its own, and no watchers.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::vector<Vec3>& Vertices() const { return vertices; }
  const std::vector<Color32>& Colors() const { return colors; }
  const std::vector<Vec2>& UV() const { return uv; }
  const std::vector<uint32_t>& Triangles() const { return indices; }
  size_t VertexCount() const { return vertices.size(); }

  void SetVertices(std::vector<Vec3> v);
  /// Ignored unless empty or one per vertex (checked at use, so set vertices first).
  void SetColors(std::vector<Color32> c);
  void SetUV(std::vector<Vec2> t);
  /// Index triples into the vertices; indices past the vertex count are dropped at use.
  void SetTriangles(std::vector<uint32_t> i);
  void Clear();

  /// Box around the vertices (zero box when empty).
  const Bounds& GetBounds() const;
  /// Unique across all meshes and bumped by every change.
  uint64_t Version() const { return version; }
  /// Changed only by edits of the triangles (and Clear, and assignment): a renderer whose
  /// mesh changed colours only need not rebuild its index data.
  uint64_t TrianglesVersion() const { return trianglesVersion; }
  /// The newest version handed out to any mesh: unchanged means no mesh changed.
  static uint64_t LatestVersion();

  /// Watchers are told of changes until they stop watching; one must stop before it goes.
  /// Changes made on another thread tell them on that thread.
  void Watch(MeshWatcher* watcher) const;
  void Unwatch(MeshWatcher* watcher) const;

 private:
  void Touch();
  std::vector<Vec3> vertices;
  std::vector<Color32> colors;
  std::vector<Vec2> uv;
  std::vector<uint32_t> indices;
  uint64_t version;
  uint64_t trianglesVersion;
  mutable Bounds bounds;
  mutable uint64_t boundsVersion = 0;
  mutable std::vector<MeshWatcher*> watchers;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
