/*
 * Draws the items from one shared pool of vertices so that many fit into a single draw call.
 * Positions are put into world space on the CPU and kept in one buffer, colours and visibility in
 * a second, so either can be rewritten alone. Add, Changed and Remove only record what happened;
 * Prepare and the draw calls go through SyncForView, which lays out meshes, uploads changes and
 * sorts the view's items into its DrawOrderCache. A cache is out of date once orderEpoch has moved
 * on. DrawRange then merges neighbouring items into runs.
 */
#include "platform/gfx/detail/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/ApiCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {
constexpr size_t PLACED_BYTES = 28;  // world position 12, uv 8, params 4, outline colour 4
constexpr size_t COLOR_BYTES = 8;    // tinted colour 4, visible 1, padding 3
// Whole-pool and index uploads go through staging of about this size, not a copy of it all.
constexpr size_t STAGING_BYTES = 1 << 20;
constexpr GLuint64 FENCE_TIMEOUT_NS = 1000000000ull;  // a lost device is not waited for longer

// Clamped before rounding, so 1.2 gives 255 instead of wrapping; 0.5 is 127.5 and becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

DrawOrderCache::~DrawOrderCache() {
  // A name made on an earlier device must not be deleted on the current one, where the same number
  // may belong to another object.
  if (indexBuffer && gl::Alive(generation)) glDeleteBuffers(1, &indexBuffer);
}

DrawBatcher& DrawBatcher::Instance() { return EngineState<DrawBatcher>(); }

DrawBatcher::~DrawBatcher() {
  if (chunkFence && gl::Alive(chunkFenceGeneration)) glDeleteSync(static_cast<GLsync>(chunkFence));
  if (!gl::Alive(generation)) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &colorBuffer);
  glDeleteTextures(1, &whiteTexture);
}

// Takes the most recently freed slot, else a new one. The item has default values until its owner
// fills it through Item and reports it with Changed; without that report SyncGeometry looks at its
// mesh only if some mesh changed version.
DrawItemId DrawBatcher::Add() {
  uint32_t index;
  if (!freeIds.empty()) {
    index = freeIds.back();
    freeIds.pop_back();
  } else {
    index = static_cast<uint32_t>(items.size());
    items.emplace_back();
  }
  items[index].alive = true;
  poolDirty = true;
  ++additions;
  ++orderEpoch;
  return {index, items[index].generation};
}

bool DrawBatcher::IsLive(DrawItemId id) const {
  // The generation tells a reused slot from its former owner: id 3/7 is stale once slot 3 is
  // removed and moves on to 8.
  return id.index < items.size() && items[id.index].alive && items[id.index].generation == id.generation;
}

// Called for every draw item every frame: the message is only built for a bad id.
bool DrawBatcher::Check(DrawItemId id, const char* call) const {
  if (IsLive(id)) return true;
  return ApiCheck(false, std::string("DrawBatcher::") + call + ": stale or unknown draw item id " +
                             std::to_string(id.index) + "/" + std::to_string(id.generation));
}

// A null id is ignored without complaint. The box is noted before the slot is wiped, while it is
// still known, and the raised generation is put back afterwards so that old ids stay stale. The
// gap in the pool is closed by a full relayout at the next sync.
void DrawBatcher::Remove(DrawItemId id) {
  if (id.IsNull() || !Check(id, "Remove")) return;
  NoteChange(items[id.index]);
  const uint32_t removed = items[id.index].generation;
  items[id.index] = Slot{};
  items[id.index].generation = removed + 1;
  freeIds.push_back(id.index);
  poolDirty = true;
  relayout = true;
  ++orderEpoch;
}

// A bad id gets a freshly reset scratch item, so its writes reach no real item. Writes through the
// reference have to be reported by calling Changed with the matching flags.
DrawItem& DrawBatcher::Item(DrawItemId id) {
  if (!Check(id, "Item")) {
    scratch = DrawItem{};
    return scratch;
  }
  return items[id.index].item;
}

void DrawBatcher::Changed(DrawItemId id, unsigned what) {
  if (Check(id, "Changed")) MarkDirty(id.index, what);
}

uint32_t DrawBatcher::WatchLayers(uint32_t mask) {
  LayerWatch watch;
  // Mask 0 marks a free entry, so a caller's 0 is taken as all layers.
  watch.mask = mask ? mask : ~0u;
  for (uint32_t i = 0; i < watches.size(); ++i)
    if (watches[i].mask == 0) {
      watches[i] = watch;
      return i;
    }
  watches.push_back(watch);
  return static_cast<uint32_t>(watches.size() - 1);
}

void DrawBatcher::UnwatchLayers(uint32_t watch) {
  if (watch < watches.size()) watches[watch] = LayerWatch{};
}

bool DrawBatcher::TakeLayerChanges(uint32_t watch, std::vector<Rect>& boxes) {
  boxes.clear();
  if (watch >= watches.size() || !watches[watch].any) return false;
  LayerWatch& w = watches[watch];
  // NoteBox stops adding at WATCH_BOXES + 1 entries, so a list longer than WATCH_BOXES may be
  // incomplete and the one box around all changes is handed out instead.
  if (w.boxes.size() > WATCH_BOXES) boxes.push_back({w.min.x, w.min.y, w.max.x - w.min.x, w.max.y - w.min.y});
  else boxes.swap(w.boxes);
  w.boxes.clear();
  w.any = false;
  return true;
}

// The slot shows within its world box once placed; before that it shows nowhere.
void DrawBatcher::NoteChange(const Slot& slot) {
  if (slot.laidOut && slot.vertexCount > 0) NoteBox(slot.item.layerBit, slot.worldMin, slot.worldMax);
}

void DrawBatcher::NoteBox(uint32_t layerBit, Vec2 low, Vec2 high) {
  for (LayerWatch& w : watches) {
    if (!(w.mask & layerBit)) continue;
    // While any is false, min and max are leftovers of the last take and are replaced, not
    // widened.
    w.min = w.any ? glm::min(w.min, low) : low;
    w.max = w.any ? glm::max(w.max, high) : high;
    w.any = true;
    if (w.boxes.size() > WATCH_BOXES) continue;  // only the box around them all is kept
    const Rect box{low.x, low.y, high.x - low.x, high.y - low.y};
    // An item changed twice in a frame (its tint, then its visibility) shows in one place.
    if (w.boxes.empty() || !(w.boxes.back() == box)) w.boxes.push_back(box);
  }
}

void DrawBatcher::NotePlaced() {
  for (uint32_t id : placedNotes) {
    if (id >= items.size()) continue;
    const Slot& s = items[id];
    if (s.alive) NoteChange(s);
  }
  placedNotes.clear();
}

void DrawBatcher::MarkDirty(uint32_t index, unsigned what) {
  Slot& s = items[index];
  if (!watches.empty()) {
    // Where it shows until it is synced, and, for a new placement or mesh, where it shows after.
    NoteChange(s);
    if ((what & CHANGED_WORLD) && !(s.dirty & CHANGED_WORLD)) placedNotes.push_back(index);
  }
  if (s.dirty == 0) dirtyIds.push_back(index);
  s.dirty |= what;
}

void DrawBatcher::EnsureGl() {
  if (vao && gl::Alive(generation)) return;
  generation = gl::DeviceGeneration();
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &colorBuffer);
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // New buffers are empty: zero capacities make EnsureCapacity allocate, and the two flags force a
  // full rebuild from the items' meshes.
  vertexCapacity = colorCapacity = 0;
  poolDirty = relayout = true;

  // Each attribute pointer keeps the buffer bound at the time of its call: 0, 2, 3 and 4 read
  // vertexBuffer, 1 and 5 colorBuffer. EnsureCapacity resizes under the same names, so this is
  // done once per device.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, PLACED_BYTES, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, PLACED_BYTES, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, PLACED_BYTES, reinterpret_cast<void*>(20));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, PLACED_BYTES, reinterpret_cast<void*>(24));
  glBindBuffer(GL_ARRAY_BUFFER, colorBuffer);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, COLOR_BYTES, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 1, GL_UNSIGNED_BYTE, GL_TRUE, COLOR_BYTES, reinterpret_cast<void*>(4));
  glBindVertexArray(0);
}

// Appends the mesh's vertices to out, moved into world space so that items with different matrices
// can share a draw call. UVs are used only when there is one for each vertex, otherwise all are
// zero. The item must have a mesh.
void DrawBatcher::WritePlaced(const Slot& slot, std::vector<uint8_t>& out) const {
  const DrawItem& item = slot.item;
  const Mesh& mesh = *item.mesh;
  const auto& v = mesh.Vertices();
  const auto& t = mesh.UV();
  bool hasUv = t.size() == v.size();
  // Modes 0, 1, 2 read back in the shader as x * 2 rounded; the outline width (0..0.5
  // distance units) is stored as 0..1.
  static constexpr uint8_t MODE_BYTE[3] = {0, 128, 255};
  // The mode indexes MODE_BYTE, so a fourth mode would need a byte there. A width of 0.25 is
  // stored as 0.5, byte 128; anything over 0.5 ends at 255.
  const uint8_t params[4] = {MODE_BYTE[static_cast<int>(item.mode)], ToByte(item.outlineWidth * 2.0f), 0, 0};
  const uint8_t outline[4] = {ToByte(item.outlineColor.r), ToByte(item.outlineColor.g), ToByte(item.outlineColor.b),
                              ToByte(item.outlineColor.a)};
  const Vec2 zero(0, 0);
  size_t start = out.size();
  out.resize(start + v.size() * PLACED_BYTES);
  uint8_t* p = out.data() + start;
  for (size_t i = 0; i < v.size(); ++i, p += PLACED_BYTES) {
    Vec3 w = Vec3(item.world * Vec4(v[i], 1.0f));
    std::memcpy(p, &w, 12);
    std::memcpy(p + 12, hasUv ? &t[i] : &zero, 8);
    std::memcpy(p + 20, params, 4);
    std::memcpy(p + 24, outline, 4);
  }
}

// Appends one colour entry per vertex and works out slot.opaque, which DrawRange uses to switch
// blending off. One vertex alpha below 255 or a tint alpha below 1 makes the item blended. A
// change of mode or texture reaches opaque only when the colours are written again.
void DrawBatcher::WriteColors(Slot& slot, std::vector<uint8_t>& out) const {
  const DrawItem& item = slot.item;
  const bool opaqueTexture = item.mode == ShadeMode::Textured && item.texture && item.texture->Opaque();
  bool opaque = (item.mode == ShadeMode::Color || opaqueTexture) && item.tint.a >= 1.0f;
  const Mesh& mesh = *item.mesh;
  const auto& v = mesh.Vertices();
  const auto& c = mesh.Colors();
  bool hasColors = c.size() == v.size();
  const Color& tint = item.tint;
  const bool untinted = tint == Color::White();  // the vertex colours as they are
  // Visibility is a byte in each vertex, so hiding an item rewrites its colour entries and leaves
  // the order and index buffer alone.
  const uint8_t visible = item.visible ? 255 : 0;
  size_t start = out.size();
  out.resize(start + v.size() * COLOR_BYTES, 0);
  uint8_t* p = out.data() + start;
  const uint8_t white[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  for (size_t i = 0; i < v.size(); ++i, p += COLOR_BYTES) {
    if (hasColors && untinted) {
      const Color32& k = c[i];
      opaque = opaque && k.a == 255;
      p[0] = k.r;
      p[1] = k.g;
      p[2] = k.b;
      p[3] = k.a;
    } else if (hasColors) {
      const Color32& k = c[i];
      opaque = opaque && k.a == 255;
      p[0] = ToByte(k.r / 255.0f * tint.r);
      p[1] = ToByte(k.g / 255.0f * tint.g);
      p[2] = ToByte(k.b / 255.0f * tint.b);
      p[3] = ToByte(k.a / 255.0f * tint.a);
    } else {
      std::memcpy(p, white, 4);
    }
    p[4] = visible;
  }
  slot.opaque = opaque;
}

// Recomputes the item's world box and depth key. All eight corners are transformed because a
// rotation can make any of them the outermost; corner 5, binary 101, is max x, min y, max z.
void DrawBatcher::RefreshDepth(Slot& s) {
  const Bounds b = s.item.mesh ? s.item.mesh->GetBounds() : Bounds{};
  Vec3 c = b.Center();
  Vec4 w = s.item.world * Vec4(c, 1.0f);
  // The box around the item in the world's x and y, for culling against a camera's view.
  s.worldMin = Vec2(std::numeric_limits<float>::max());
  s.worldMax = Vec2(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
    const Vec2 q(s.item.world * Vec4(p, 1.0f));
    s.worldMin = glm::min(s.worldMin, q);
    s.worldMax = glm::max(s.worldMax, q);
  }
  // Depth is kept in steps of 0.0001, so 1.23456 becomes 12346, and centres that round alike count
  // as equal and fall back on hierarchyOrder. A move in x and y alone keeps the key and so causes
  // no new order.
  int64_t key = static_cast<int64_t>(std::llround(static_cast<double>(w.z) * 1e4));
  if (key != s.depthKey) {
    s.depthKey = key;
    ++orderEpoch;
  }
}

bool DrawBatcher::HasChanges(const DrawOrderCache& cache) const {
  return poolDirty || !dirtyIds.empty() || Mesh::LatestVersion() != meshesSeen || cache.epoch != orderEpoch;
}

// Notices a change of the item's mesh: a change of vertex count rebuilds the shared
// buffers, other changes rewrite the item in place.
bool DrawBatcher::SyncMesh(uint32_t id) {
  Slot& s = items[id];
  if (!s.alive) return false;
  const Mesh* m = s.item.mesh.get();
  if ((m ? m->Version() : 0) == s.meshVersion && m == s.synced.get()) return false;
  uint32_t newCount = m ? static_cast<uint32_t>(m->VertexCount()) : 0;
  const uint64_t trianglesVersion = m ? m->TrianglesVersion() : 0;
  if (m != s.synced.get() || trianglesVersion != s.trianglesVersion || newCount != s.vertexCount) {
    // The index data changes, so every camera's order and index buffer are rebuilt.
    ++orderEpoch;
    s.filtered.clear();
    s.ownIndices = false;
    s.indexCount = 0;
    if (m) {
      const auto& tri = m->Triangles();
      const size_t whole = tri.size() / 3 * 3;
      // Indices are later shifted by vertexBase into the shared pool, so one beyond the mesh's own
      // vertices would pick a neighbour's. If all are in range the mesh's list is used as it is;
      // otherwise filtered keeps the good triangles: with 4 vertices, 0,1,2 stays and 2,3,4 is
      // dropped.
      if (std::all_of(tri.begin(), tri.begin() + static_cast<std::ptrdiff_t>(whole),
                      [newCount](uint32_t i) { return i < newCount; })) {
        s.indexCount = static_cast<uint32_t>(whole);
      } else {
        for (size_t i = 0; i < whole; i += 3) {
          if (tri[i] >= newCount || tri[i + 1] >= newCount || tri[i + 2] >= newCount) continue;
          s.filtered.insert(s.filtered.end(), {tri[i], tri[i + 1], tri[i + 2]});
        }
        s.ownIndices = true;
        s.indexCount = static_cast<uint32_t>(s.filtered.size());
      }
    }
  }
  if (newCount != s.vertexCount) {
    poolDirty = true;
    // A first set of vertices can go after the others; any other change moves them.
    if (s.laidOut && s.vertexCount > 0) {
      relayout = true;
    } else {
      s.laidOut = false;
      appendIds.push_back(id);
    }
  }
  s.vertexCount = newCount;
  // Holding the mesh keeps its address from being reused, so an equal pointer means the same mesh
  // at the next comparison.
  s.synced = s.item.mesh;
  s.trianglesVersion = trianglesVersion;
  s.meshVersion = m ? m->Version() : 0;
  MarkDirty(id, CHANGED_WORLD | CHANGED_SHADING | CHANGED_COLORS);
  return true;
}

void DrawBatcher::SyncGeometry() {
  // Every mesh is looked at only when some mesh changed; otherwise only the items changed
  // this frame can have a new one.
  const uint64_t latest = Mesh::LatestVersion();
  if (latest != meshesSeen) {
    meshesSeen = latest;
    for (uint32_t id = 0; id < items.size(); ++id) SyncMesh(id);
  } else {
    // The count is taken first and the list is indexed, because MarkDirty inside SyncMesh may
    // append to dirtyIds.
    for (size_t i = 0, n = dirtyIds.size(); i < n; ++i) SyncMesh(dirtyIds[i]);
  }
  if (!poolDirty) return;
  poolDirty = false;
  if (AppendNew()) return;
  relayout = false;
  appendIds.clear();
  ++orderEpoch;  // vertex bases move
  uint32_t base = 0;
  for (uint32_t id = 0; id < items.size(); ++id) {
    Slot& s = items[id];
    s.dirty = 0;  // written below
    s.laidOut = s.alive && s.item.mesh;
    if (!s.laidOut) continue;
    s.vertexBase = base;
    base += s.vertexCount;
    RefreshDepth(s);
  }
  poolEnd = base;
  dirtyIds.clear();
  const size_t room = std::max<size_t>(base, reservedVertices);
  EnsureCapacity(GL_ARRAY_BUFFER, vertexBuffer, vertexCapacity, room * PLACED_BYTES);
  EnsureCapacity(GL_ARRAY_BUFFER, colorBuffer, colorCapacity, room * COLOR_BYTES);
  // Streamed through small staging, so a rebuild never holds a second copy of the pool.
  std::vector<uint8_t> placed, colors;
  size_t placedAt = 0, colorsAt = 0;
  auto flush = [&](bool all) {
    if (placed.size() < STAGING_BYTES && !all) return;
    placedAt += Upload(GL_ARRAY_BUFFER, vertexBuffer, placedAt, placed);
    colorsAt += Upload(GL_ARRAY_BUFFER, colorBuffer, colorsAt, colors);
  };
  // Same order and same filter as the loop that gave out the bases, so that the running offsets
  // meet each item's vertexBase.
  for (Slot& s : items) {
    if (!s.alive || !s.item.mesh) continue;
    WritePlaced(s, placed);
    WriteColors(s, colors);
    flush(false);
  }
  flush(true);
}

// Puts waiting items behind poolEnd and returns true, or returns false before changing anything,
// which leaves the work to the full rebuild. It must not grow the buffers, as growing drops their
// contents. orderEpoch needs no step here: the other bases stay, and SyncMesh raised it for the
// new items.
bool DrawBatcher::AppendNew() {
  if (relayout) return false;
  size_t end = poolEnd;
  for (uint32_t id : appendIds) {
    const Slot& s = items[id];
    if (s.alive && s.item.mesh && !s.laidOut) end += s.vertexCount;
  }
  if (end > std::numeric_limits<uint32_t>::max() || end * PLACED_BYTES > vertexCapacity ||
      end * COLOR_BYTES > colorCapacity)
    return false;
  std::vector<uint8_t> placed, colors;
  for (uint32_t id : appendIds) {
    Slot& s = items[id];
    if (!s.alive || !s.item.mesh || s.laidOut) continue;
    s.laidOut = true;
    s.vertexBase = poolEnd;
    poolEnd += s.vertexCount;
    s.dirty = 0;  // written here
    RefreshDepth(s);
    WritePlaced(s, placed);
    WriteColors(s, colors);
    Upload(GL_ARRAY_BUFFER, vertexBuffer, size_t(s.vertexBase) * PLACED_BYTES, placed);
    Upload(GL_ARRAY_BUFFER, colorBuffer, size_t(s.vertexBase) * COLOR_BYTES, colors);
  }
  appendIds.clear();
  return true;
}

// Sets the room that the next full layout allocates. Returns 0 when the vertex buffer already has
// it, else how many vertices the coming rebuild writes. With poolEnd 1000 and none waiting, a
// request for 500 needs 42000 bytes and returns 1000 if they are lacking.
size_t DrawBatcher::Reserve(size_t vertices) {
  reservedVertices = size_t(poolEnd) + vertices;
  size_t waiting = 0;
  for (uint32_t id : appendIds)
    if (items[id].alive && items[id].item.mesh && !items[id].laidOut) waiting += items[id].vertexCount;
  reservedVertices += waiting;
  // One rebuild now, while it is small, instead of one each time the buffers fill up.
  if (reservedVertices * PLACED_BYTES <= vertexCapacity) return 0;
  relayout = true;
  poolDirty = true;
  return size_t(poolEnd) + waiting;
}

// Leaves the buffer bound in either case. Growing reallocates and discards the contents, so
// callers write everything afterwards. With headroom a capacity of 1000 grows to 1500 for a need
// of 1100, and to 2000 for a need of 2000.
void DrawBatcher::EnsureCapacity(unsigned target, unsigned buffer, size_t& capacity, size_t bytes, bool headroom) {
  glBindBuffer(target, buffer);
  if (bytes <= capacity) return;
  capacity = headroom ? std::max(bytes, capacity * 3 / 2) : bytes;
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
}

size_t DrawBatcher::Upload(unsigned target, unsigned buffer, size_t offset, const void* data, size_t bytes) {
  if (bytes) {
    glBindBuffer(target, buffer);
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
  }
  bytesUploaded += bytes;
  return bytes;
}

size_t DrawBatcher::Upload(unsigned target, unsigned buffer, size_t offset, std::vector<uint8_t>& data) {
  const size_t bytes = Upload(target, buffer, offset, data.data(), data.size());
  data.clear();
  return bytes;
}

// Rewrites changed items in place, which needs the bases settled by SyncGeometry. For 100 vertices
// a move sends 2800 bytes and a tint 800. Items that a layout has just written have dirty 0 and
// are passed over.
void DrawBatcher::UploadChanges() {
  std::vector<uint8_t> data;
  for (uint32_t id : dirtyIds) {
    if (id >= items.size()) continue;
    Slot& s = items[id];
    unsigned what = s.dirty;
    s.dirty = 0;
    if (!s.alive || !s.item.mesh || s.vertexCount == 0) continue;
    if (what & (CHANGED_WORLD | CHANGED_SHADING)) {
      // The shading mode and outline live beside the positions.
      RefreshDepth(s);
      WritePlaced(s, data);
      Upload(GL_ARRAY_BUFFER, vertexBuffer, size_t(s.vertexBase) * PLACED_BYTES, data);
    }
    if (what & CHANGED_COLORS) {
      WriteColors(s, data);
      Upload(GL_ARRAY_BUFFER, colorBuffer, size_t(s.vertexBase) * COLOR_BYTES, data);
    }
  }
  dirtyIds.clear();
}

bool DrawBatcher::OrderCurrent(const View& view, const DrawOrderCache& cache) const {
  return cache.epoch == orderEpoch && cache.cullingMask == view.cullingMask && cache.indexBuffer &&
         gl::Alive(cache.generation);
}

bool DrawBatcher::BuildOrder(const View& view, DrawOrderCache& cache) {
  if (OrderCurrent(view, cache)) return false;
  // Depth along the view: the camera's position shifts every depth alike, so only the
  // direction matters and a moving camera keeps its order.
  std::vector<std::pair<int64_t, uint32_t>> keyed;
  std::vector<uint32_t> order;
  for (uint32_t id = 0; id < items.size(); ++id) {
    const Slot& s = items[id];
    // Hidden items stay in the order, so showing them again needs no new index buffer.
    if (!s.alive || s.indexCount == 0 || !(s.item.layerBit & view.cullingMask)) continue;
    order.push_back(id);
  }
  const bool zForward = view.forward == Vec3(0, 0, 1);
  auto depthOf = [&](uint32_t id) -> int64_t {
    if (zForward) return items[id].depthKey;
    const Slot& s = items[id];
    Vec4 w = s.item.world * Vec4(s.item.mesh->GetBounds().Center(), 1.0f);
    return static_cast<int64_t>(std::llround(static_cast<double>(glm::dot(Vec3(w), view.forward)) * 1e4));
  };
  keyed.reserve(order.size());
  for (uint32_t id : order) keyed.emplace_back(depthOf(id), id);
  // With no depth test, later items cover earlier ones. Keys 20000, 50000, 20000 with
  // hierarchyOrder 7, 1, 3 are drawn as 1, 3, 7.
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;  // far first
    return items[a.second].item.hierarchyOrder < items[b.second].item.hierarchyOrder;
  });
  for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;

  // One entry more than items, so that item i owns the indices from rangeStart[i] up to
  // rangeStart[i + 1]: counts 6, 3, 6 give 0, 6, 9, 15.
  cache.rangeStart.assign(order.size() + 1, 0);
  uint32_t total = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    cache.rangeStart[i] = total;
    total += items[order[i]].indexCount;
  }
  cache.rangeStart[order.size()] = total;
  cache.order = std::move(order);
  cache.epoch = orderEpoch;
  cache.cullingMask = view.cullingMask;
  if (!cache.indexBuffer || !gl::Alive(cache.generation)) {
    glGenBuffers(1, &cache.indexBuffer);
    cache.generation = gl::DeviceGeneration();
    cache.indexCapacity = 0;
  }
  // Written whole every time, so room to grow into would save nothing.
  EnsureCapacity(GL_ELEMENT_ARRAY_BUFFER, cache.indexBuffer, cache.indexCapacity, size_t(total) * sizeof(uint32_t),
                 false);
  std::vector<uint32_t> staging;
  size_t at = 0;
  auto flush = [&] {
    at += Upload(GL_ELEMENT_ARRAY_BUFFER, cache.indexBuffer, at, staging.data(), staging.size() * sizeof(uint32_t));
    staging.clear();
  };
  for (uint32_t id : cache.order) {
    const Slot& s = items[id];
    const uint32_t* in = Indices(s);
    for (uint32_t k = 0; k < s.indexCount; ++k) staging.push_back(in[k] + s.vertexBase);
    if (staging.size() * sizeof(uint32_t) >= STAGING_BYTES) flush();
  }
  flush();
  return true;
}

// Splits a run so that no more than chunkIndices go out between two fences; chunkUsed carries over
// from run to run. With chunkIndices 300 and 200 used, 500 indices go out as 100, 300 and 100.
// chunkIndices has to be a positive multiple of three, or a cut would fall inside a triangle.
void DrawBatcher::DrawChunked(uint32_t lowVertex, uint32_t highVertex, uint32_t first, uint32_t last) {
  while (first < last) {
    const uint32_t count = std::min(last - first, chunkIndices - chunkUsed);
    glDrawRangeElements(GL_TRIANGLES, lowVertex, highVertex, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++drawCalls;
    indicesDrawn += count;
    if (GfxDevice* device = GfxDevice::Current()) device->CountDrawCall();
    first += count;
    chunkUsed += count;
    if (chunkUsed >= chunkIndices) StartChunk();
  }
}

// Keeps the CPU from running far ahead of the GPU: at the end of a second chunk it waits for the
// fence of the first, at the end of a third for that of the second. With no earlier fence on this
// device there is nothing to wait for, and the commands are just flushed.
void DrawBatcher::StartChunk() {
  chunkUsed = 0;
  // The fence goes in before the wait, whose flush then starts the chunk just drawn while
  // the next one is being prepared.
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (chunkFence && gl::Alive(chunkFenceGeneration)) {
    glClientWaitSync(static_cast<GLsync>(chunkFence), GL_SYNC_FLUSH_COMMANDS_BIT, FENCE_TIMEOUT_NS);
    glDeleteSync(static_cast<GLsync>(chunkFence));
  } else {
    glFlush();
  }
  chunkFence = fence;
  chunkFenceGeneration = gl::DeviceGeneration();
}

void DrawBatcher::Draw(const View& view, DrawOrderCache& cache, bool batched) { DrawRange(view, cache, batched, 0, 0); }

// Draws from the given position in cache.order and returns where the next part starts; the order's
// size means done. A budget of 0, as Draw passes, sets no limit. The position holds only while the
// order stands, and a sync between parts may rebuild it.
size_t DrawBatcher::DrawPart(const View& view, DrawOrderCache& cache, size_t from, size_t indexBudget) {
  return DrawRange(view, cache, true, from, indexBudget);
}

bool DrawBatcher::SyncForView(const View& view, DrawOrderCache& cache) {
  EnsureGl();
  // The index buffer binding is part of the vertex array object, so this one is bound before
  // BuildOrder binds a buffer.
  glBindVertexArray(vao);
  // The steps build on each other: bases first, then uploads, which refresh boxes and may raise
  // orderEpoch, then the notes that read those boxes, and the order last, when the epoch is final.
  SyncGeometry();
  UploadChanges();
  NotePlaced();
  return BuildOrder(view, cache);
}

bool DrawBatcher::Prepare(const View& view, DrawOrderCache& cache) {
  if (!ShaderProgram::Get(false).program) return false;
  const bool built = SyncForView(view, cache);
  glBindVertexArray(0);
  return built;
}

size_t DrawBatcher::DrawRange(const View& view, DrawOrderCache& cache, bool batched, size_t from, size_t indexBudget) {
  indicesDrawn = 0;
  // Reported as finished, so a caller drawing in parts doesn't keep asking.
  if (!ShaderProgram::Get(false).program) return cache.order.size();
  SyncForView(view, cache);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cache.indexBuffer);

  const ShaderProgram* bound = nullptr;
  auto useProgram = [&](bool textured) {
    const ShaderProgram& p = ShaderProgram::Get(textured);  // the textured one when first needed
    if (bound == &p) return;
    bound = &p;
    glUseProgram(p.program);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
  };
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  // Items wholly outside the view are left out. The view's box in the world's x and y is
  // exact for cameras looking along z (rolled or not); other views draw everything.
  const bool cull = view.forward == Vec3(0, 0, 1);
  Vec2 viewMin(std::numeric_limits<float>::max()), viewMax(std::numeric_limits<float>::lowest());
  if (cull) {
    const Mat4 toWorld = glm::inverse(view.viewProj);
    for (int corner = 0; corner < 4; ++corner) {
      Vec4 p = toWorld * Vec4((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, 0.0f, 1.0f);
      const Vec2 q = Vec2(p) / p.w;
      viewMin = glm::min(viewMin, q);
      viewMax = glm::max(viewMax, q);
    }
  }
  auto outside = [&](const Slot& s) {
    return cull && (s.worldMax.x < viewMin.x || s.worldMin.x > viewMax.x || s.worldMax.y < viewMin.y ||
                    s.worldMin.y > viewMax.y);
  };

  // The vertex range of a run, given to GL so that it need not scan the indices for it.
  uint32_t lowVertex = ~0u, highVertex = 0;
  auto widen = [&](size_t position) {
    const Slot& s = items[cache.order[position]];
    lowVertex = std::min(lowVertex, s.vertexBase);
    // Inclusive: base 100 with 4 vertices ends at 103. Ordered items have at least one valid
    // index, so vertexCount is not 0 and the subtraction doesn't wrap.
    highVertex = std::max(highVertex, s.vertexBase + s.vertexCount - 1);
  };
  auto issue = [&](uint32_t first, uint32_t last, Texture* texture) {
    if (last <= first) return;
    useProgram(texture != nullptr);
    if (texture) texture->Bind();
    else glBindTexture(GL_TEXTURE_2D, whiteTexture);
    DrawChunked(lowVertex, highVertex, first, last);
    // The range starts afresh here, so the next run's first widen has to come after this run is
    // issued.
    lowVertex = ~0u;
    highVertex = 0;
  };
  // A run extends while every visible item in it uses no texture or the run's texture;
  // hidden items inside a run cost nothing (their vertices collapse).
  // Opaque runs skip blending, which saves reading the target for most of the picture.
  bool blending = true;
  auto setBlending = [&](bool on) {
    if (on == blending) return;
    blending = on;
    if (on) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
  };
  bool open = false, runOpaque = false;
  uint32_t runStart = 0, runEnd = 0;
  Texture* runTexture = nullptr;
  culled = 0;
  // Indices of the visible items taken so far: a part ends on an item's boundary.
  size_t taken = 0, end = cache.order.size();
  for (size_t i = std::min(from, end); i < end; ++i) {
    // Checked before an item is taken, so a part may overshoot: with a budget of 500 and items of
    // 300 it takes two, 600 indices. Hidden and culled items aren't counted.
    if (indexBudget > 0 && taken >= indexBudget) {
      end = i;
      break;
    }
    const DrawItem& item = items[cache.order[i]].item;
    if (!item.visible) {
      if (open) widen(i);  // its indices may end up inside the run
      continue;
    }
    if (outside(items[cache.order[i]])) {
      // Ends the run: an unseen item costs nothing, not even its vertices.
      ++culled;
      if (open) {
        setBlending(!runOpaque);
        issue(runStart, runEnd, runTexture);
        open = false;
      }
      continue;
    }
    taken += cache.rangeStart[i + 1] - cache.rangeStart[i];
    Texture* t = item.mode == ShadeMode::Color ? nullptr : item.texture.get();
    bool opaque = items[cache.order[i]].opaque;
    if (!batched) {
      widen(i);
      setBlending(!opaque);
      issue(cache.rangeStart[i], cache.rangeStart[i + 1], t);
      continue;
    }
    // Untextured items fit into any run of equal opacity because the mode travels with each
    // vertex. Textures none, A, none, B make two runs: the first three with A, then B.
    if (open && opaque == runOpaque && (t == nullptr || runTexture == nullptr || t == runTexture)) {
      if (t) runTexture = t;
      runEnd = cache.rangeStart[i + 1];
      widen(i);
      continue;
    }
    if (open) {
      setBlending(!runOpaque);
      issue(runStart, runEnd, runTexture);
    }
    widen(i);
    open = true;
    runStart = cache.rangeStart[i];
    runEnd = cache.rangeStart[i + 1];
    runTexture = t;
    runOpaque = opaque;
  }
  if (open) {
    setBlending(!runOpaque);
    issue(runStart, runEnd, runTexture);
  }
  // The last run may have been opaque, so blending is put back on for whatever draws next.
  glEnable(GL_BLEND);
  glBindVertexArray(0);
  gl::CheckErrors("DrawBatcher::Draw");
  return end;
}

}  // namespace platform
