#pragma once
// Shared-buffer drawing of many small meshes (internal to gfx; renderers feed it).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Mesh.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/detail/ShaderProgram.h"

namespace platform {

/// What one renderer contributes to a frame.
struct DrawItem {
  MeshPtr mesh;
  Mat4 world{1.0f};
  Color tint = Color::White();
  TexturePtr texture;  ///< with ShadeMode::Color ignored
  ShadeMode mode = ShadeMode::Color;
  float outlineWidth = 0;  ///< distance-field outline, in distance units (0..0.5)
  Color outlineColor = Color::Black();
  bool visible = true;
  uint32_t layerBit = 1;        ///< 1 << the object's layer
  uint64_t hierarchyOrder = 0;  ///< position in the scene walk; later draws on top at equal depth
};

/// A draw item's id: its slot and the slot's generation when the item was added. Remove
/// moves the slot to a new generation, so an id kept after its item went is refused (the
/// slot may hold another renderer's item by then) instead of changing that other item.
struct DrawItemId {
  uint32_t index = ~0u;
  uint32_t generation = 0;
  bool IsNull() const { return index == ~0u; }
};

/// Per-camera draw order and its index buffer; rebuilt only when the order changes.
struct DrawOrderCache {
  std::vector<uint32_t> order;       // item ids, far to near
  std::vector<uint32_t> rangeStart;  // per position in `order`: first index
  uint64_t epoch = 0;
  uint32_t cullingMask = 0;  // the layers the order was built for
  unsigned indexBuffer = 0, generation = 0;
  size_t indexCapacity = 0;
  ~DrawOrderCache();
};

/// Keeps every item's vertices, already placed in the world, in one shared vertex buffer,
/// and their tinted colours and visibility in a second, small one. A frame draws each
/// camera's visible items in runs that share a texture, one draw call per run, with a
/// vertex shader that only projects. A tint or visibility change rewrites the item's
/// colour stream (8 bytes a vertex), a transform change its placed vertices; items that get
/// their first vertices are appended while the buffer has room; only a removal, a change of
/// vertex count or a full buffer rebuilds the shared buffer.
class DrawBatcher {
 public:
  /// The running engine's batcher (its items are that engine's renderers).
  static DrawBatcher& Instance();
  ~DrawBatcher();

  DrawItemId Add();
  /// Frees the item; a null id does nothing, a stale or unknown one is refused (ApiCheck).
  void Remove(DrawItemId id);
  /// Whether `id` names a live item of this batcher.
  bool IsLive(DrawItemId id) const;
  /// What Changed reports: the transform, the shading (mode, texture, outline), or only
  /// what lives in the colour stream (tint, visibility).
  static constexpr unsigned CHANGED_WORLD = 1, CHANGED_SHADING = 2, CHANGED_COLORS = 4;
  /// The item to change; call Changed(id, what) afterwards for anything but the mesh,
  /// whose Version() is watched. A stale or unknown id is refused (ApiCheck) and gets a
  /// scratch item that nothing draws.
  DrawItem& Item(DrawItemId id);
  void Changed(DrawItemId id, unsigned what);
  /// Changes of draw order (depth or hierarchy) must call this.
  void OrderChanged() { ++orderEpoch; }

  /// Starts collecting where items of the layers in `mask` change (look, visibility,
  /// placement, mesh, coming and going); returns the watch's id.
  uint32_t WatchLayers(uint32_t mask);
  void UnwatchLayers(uint32_t watch);
  /// Whether anything changed for the watch since the last call; `boxes` then holds the world
  /// boxes (x, y) where changes show: an item's box before a move or a new mesh, and after
  /// it once a Draw has placed it. Past WATCH_BOXES boxes they make one box around them all.
  bool TakeLayerChanges(uint32_t watch, std::vector<Rect>& boxes);
  static constexpr size_t WATCH_BOXES = 512;

  struct View {
    Mat4 viewProj{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    uint32_t cullingMask = ~0u;
  };
  /// Draws into the bound framebuffer. `batched` false issues one draw call per item
  /// (the naive path, kept for measurement).
  void Draw(const View& view, DrawOrderCache& cache, bool batched = true);
  /// Draws a part of the picture: the items from position `from` of the view's draw order
  /// on, ending after the item that brings the indices drawn to `indexBudget` (0: no
  /// limit). Gives the position to go on from, the order's size once all is drawn. Parts
  /// drawn one after another into the same target, with nothing cleared between them, make
  /// the picture Draw makes, as long as the items of the view did not change in between.
  size_t DrawPart(const View& view, DrawOrderCache& cache, size_t from, size_t indexBudget);
  /// Brings the shared buffers and the view's draw order, with its index buffer, up to date
  /// as a Draw would, and draws nothing: true when the order had to be built.
  bool Prepare(const View& view, DrawOrderCache& cache);

  /// Draw calls issued by Draw since the last reset.
  int DrawCalls() const { return drawCalls; }
  /// Items the last Draw left out as wholly outside its view.
  size_t Culled() const { return culled; }
  /// Indices the last Draw handed to GL (three a triangle): what it cost the rasteriser.
  size_t IndicesDrawn() const { return indicesDrawn; }
  /// Bytes sent to vertex and index buffers since the last reset.
  size_t BytesUploaded() const { return bytesUploaded; }
  void ResetStats() {
    drawCalls = 0;
    bytesUploaded = 0;
  }
  size_t LiveItems() const { return items.size() - freeIds.size(); }
  /// Indices handed to the driver before a draw waits for the chunk before the last one:
  /// a software rasteriser keeps every triangle it was given until it has drawn it (about
  /// 180 bytes each), and the last two chunks' worth until it starts the next, so this
  /// bounds that memory to about two chunks whatever the scene's size: some 11 MiB here,
  /// 5 less than at 150,000. Much smaller chunks make pinch frames wait more often: at
  /// 60,000 the 95th percentile doubled in some runs.
  static constexpr uint32_t DEFAULT_CHUNK_INDICES = 99000;
  void SetChunkIndices(uint32_t indices) { chunkIndices = std::max<uint32_t>(3, indices / 3 * 3); }
  /// Bumped by every Add: items then need their place in the draw order.
  uint64_t Additions() const { return additions; }
  /// Makes room in the shared buffers for `vertices` more than are placed now, so that items
  /// coming up to that many are appended instead of rebuilding the buffers as they fill up.
  /// Gives the vertices the next drawing then writes again (0 when there is room already).
  size_t Reserve(size_t vertices);
  /// Whether the next Draw has anything to upload or reorder for a camera whose order was
  /// built at `cache`: false means it would draw what it drew last time.
  bool HasChanges(const DrawOrderCache& cache) const;

 private:
  struct Slot {
    DrawItem item;
    bool alive = false;
    uint32_t generation = 0;  // kept across reuse of the slot
    unsigned dirty = 0;       // CHANGED_* still to upload
    uint64_t meshVersion = 0, trianglesVersion = 0;
    MeshPtr synced;  // the mesh as last seen, whose triangles are drawn
    uint32_t vertexBase = 0, vertexCount = 0;
    // Pool-relative triangles: the mesh's own when every index is valid (no copy), else
    // the valid triangles copied here.
    uint32_t indexCount = 0;
    std::vector<uint32_t> filtered;
    bool ownIndices = false;
    int64_t depthKey = 0;
    Vec2 worldMin{0, 0}, worldMax{0, 0};  // x and y box in the world
    bool opaque = false;                  // drawn without blending: every colour and texel fully opaque
    bool laidOut = false;                 // vertexBase and vertexCount hold its place in the pool
  };
  struct LayerWatch {
    uint32_t mask = 0;
    bool any = false;
    Vec2 min{0, 0}, max{0, 0};
    std::vector<Rect> boxes;  // each change's box, until there are more than WATCH_BOXES
  };
  bool Check(DrawItemId id, const char* call) const;
  void NoteChange(const Slot& slot);
  void NoteBox(uint32_t layerBit, Vec2 low, Vec2 high);
  /// Notes where the items moved or given new vertices show now that they are placed.
  void NotePlaced();
  void MarkDirty(uint32_t index, unsigned what);
  void SyncGeometry();
  /// Writes the items waiting in appendIds after the last placed vertex; false (nothing
  /// written) when the pool must be rebuilt instead.
  bool AppendNew();
  bool SyncMesh(uint32_t id);
  void UploadChanges();
  void EnsureGl();
  const uint32_t* Indices(const Slot& slot) const {
    return slot.ownIndices ? slot.filtered.data() : slot.synced->Triangles().data();
  }
  void WritePlaced(const Slot& slot, std::vector<uint8_t>& out) const;
  void WriteColors(Slot& slot, std::vector<uint8_t>& out) const;
  void RefreshDepth(Slot& slot);
  bool OrderCurrent(const View& view, const DrawOrderCache& cache) const;
  /// Builds the view's order and index buffer unless they are current; true when it did.
  bool BuildOrder(const View& view, DrawOrderCache& cache);
  /// What every drawing starts with: the buffers and the view's order brought up to date
  /// (true when the order was built).
  bool SyncForView(const View& view, DrawOrderCache& cache);
  /// Grows the buffer to hold `bytes`; with `headroom` to at least half as large again as it
  /// was, so that appends seldom grow it.
  void EnsureCapacity(unsigned target, unsigned buffer, size_t& capacity, size_t bytes, bool headroom = true);
  /// Writes `data` at `offset` of the buffer, empties it and gives its size.
  size_t Upload(unsigned target, unsigned buffer, size_t offset, std::vector<uint8_t>& data);
  size_t Upload(unsigned target, unsigned buffer, size_t offset, const void* data, size_t bytes);
  size_t DrawRange(const View& view, DrawOrderCache& cache, bool batched, size_t from, size_t indexBudget);
  void DrawChunked(uint32_t lowVertex, uint32_t highVertex, uint32_t first, uint32_t last);
  void StartChunk();

  std::vector<Slot> items;
  DrawItem scratch;  // what Item answers for a refused id
  std::vector<uint32_t> freeIds;
  std::vector<uint32_t> dirtyIds;
  std::vector<uint32_t> appendIds;    // items that got their first vertices since the last layout
  bool relayout = true;               // the pool must be laid out again (not only appended to)
  uint32_t poolEnd = 0;               // vertices laid out
  size_t reservedVertices = 0;        // room the buffers are made with at the next rebuild
  std::vector<LayerWatch> watches;    // mask 0: free
  std::vector<uint32_t> placedNotes;  // items whose new box the watches learn once they are placed
  bool poolDirty = true;
  uint64_t orderEpoch = 1;
  uint64_t additions = 0;
  uint64_t meshesSeen = 0;  // Mesh::LatestVersion() at the last full scan
  unsigned vao = 0, vertexBuffer = 0, colorBuffer = 0, whiteTexture = 0, generation = 0;
  size_t vertexCapacity = 0, colorCapacity = 0;
  int drawCalls = 0;
  size_t bytesUploaded = 0;
  size_t culled = 0;
  size_t indicesDrawn = 0;
  uint32_t chunkIndices = DEFAULT_CHUNK_INDICES;
  uint32_t chunkUsed = 0;      // indices drawn since the last chunk started
  void* chunkFence = nullptr;  // GLsync at the end of the chunk before the current one
  unsigned chunkFenceGeneration = 0;
};

}  // namespace platform
