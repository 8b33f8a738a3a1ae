#include "platform/gfx/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {
constexpr int OBJECTS_PER_ROW = 256;
constexpr int TEXELS_PER_OBJECT = 8;
constexpr int ROW_TEXELS = OBJECTS_PER_ROW * TEXELS_PER_OBJECT;
constexpr size_t VERTEX_BYTES = 28;  // position 12, colour 4, uv 8, object id 4

void PackObject(const DrawItem& item, float* out) {
  std::memcpy(out, &item.world[0][0], 16 * sizeof(float));
  out[16] = item.tint.r;
  out[17] = item.tint.g;
  out[18] = item.tint.b;
  out[19] = item.tint.a;
  out[20] = item.visible ? 1.0f : 0.0f;
  out[21] = static_cast<float>(static_cast<int>(item.mode));
  out[22] = item.outlineWidth;
  out[23] = 0;
  out[24] = item.outlineColor.r;
  out[25] = item.outlineColor.g;
  out[26] = item.outlineColor.b;
  out[27] = item.outlineColor.a;
  std::fill(out + 28, out + 32, 0.0f);
}
}  // namespace

DrawOrderCache::~DrawOrderCache() {
  if (indexBuffer && gl::Alive(generation)) glDeleteBuffers(1, &indexBuffer);
}

DrawBatcher& DrawBatcher::Instance() {
  static DrawBatcher batcher;
  return batcher;
}

DrawBatcher::~DrawBatcher() {
  if (!gl::Alive(generation)) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteTextures(1, &objectTexture);
  glDeleteTextures(1, &whiteTexture);
}

uint32_t DrawBatcher::Add() {
  uint32_t id;
  if (!freeIds.empty()) {
    id = freeIds.back();
    freeIds.pop_back();
    items[id] = Slot{};
  } else {
    id = static_cast<uint32_t>(items.size());
    items.emplace_back();
  }
  items[id].alive = true;
  dirtyData.push_back(id);
  poolDirty = true;
  ++orderEpoch;
  return id;
}

void DrawBatcher::Remove(uint32_t id) {
  if (id >= items.size() || !items[id].alive) return;
  items[id] = Slot{};
  freeIds.push_back(id);
  poolDirty = true;
  ++orderEpoch;
}

void DrawBatcher::Changed(uint32_t id) {
  Slot& s = items[id];
  if (!s.dataDirty) {
    s.dataDirty = true;
    dirtyData.push_back(id);
  }
}

void DrawBatcher::EnsureGl() {
  if (vao && gl::Alive(generation)) return;
  generation = gl::DeviceGeneration();
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenTextures(1, &objectTexture);
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  vertexCapacity = 0;
  objectRows = 0;
  poolDirty = true;
  for (uint32_t i = 0; i < items.size(); ++i)
    if (items[i].alive) Changed(i);

  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, VERTEX_BYTES, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, VERTEX_BYTES, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, VERTEX_BYTES, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, VERTEX_BYTES, reinterpret_cast<void*>(24));
  glBindVertexArray(0);
}

void DrawBatcher::WriteVertices(const Slot& slot, uint32_t id, std::vector<uint8_t>& out) const {
  const Mesh& mesh = *slot.item.mesh;
  const auto& v = mesh.Vertices();
  const auto& c = mesh.Colors();
  const auto& t = mesh.UV();
  bool hasColors = c.size() == v.size(), hasUv = t.size() == v.size();
  size_t start = out.size();
  out.resize(start + v.size() * VERTEX_BYTES);
  uint8_t* p = out.data() + start;
  const Color32 white(255, 255, 255, 255);
  const Vec2 zero(0, 0);
  for (size_t i = 0; i < v.size(); ++i, p += VERTEX_BYTES) {
    std::memcpy(p, &v[i], 12);
    std::memcpy(p + 12, hasColors ? &c[i] : &white, 4);
    std::memcpy(p + 16, hasUv ? &t[i] : &zero, 8);
    std::memcpy(p + 24, &id, 4);
  }
}

void DrawBatcher::SyncGeometry() {
  // Notice mesh changes; a change of size rebuilds the pool, same-size changes rewrite in place.
  std::vector<uint32_t> rewrite;
  for (uint32_t id = 0; id < items.size(); ++id) {
    Slot& s = items[id];
    if (!s.alive) continue;
    const Mesh* m = s.item.mesh.get();
    if (m == s.meshPtr && (!m || m->Version() == s.meshVersion)) continue;
    uint32_t newCount = m ? static_cast<uint32_t>(m->VertexCount()) : 0;
    size_t oldIndexCount = s.indices.size();
    s.indices.clear();
    if (m) {
      const auto& tri = m->Triangles();
      s.indices.reserve(tri.size());
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        if (tri[i] >= newCount || tri[i + 1] >= newCount || tri[i + 2] >= newCount) continue;
        s.indices.insert(s.indices.end(), {tri[i], tri[i + 1], tri[i + 2]});
      }
    }
    if (s.indices.size() != oldIndexCount) ++orderEpoch;
    if (newCount != s.vertexCount || s.meshPtr == nullptr) poolDirty = true;
    else rewrite.push_back(id);
    s.vertexCount = newCount;
    s.meshPtr = m;
    s.meshVersion = m ? m->Version() : 0;
    Changed(id);  // the bounds centre (and so the depth) may have moved
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  if (poolDirty) {
    poolDirty = false;
    ++orderEpoch;  // vertex bases move
    std::vector<uint8_t> data;
    uint32_t base = 0;
    for (uint32_t id = 0; id < items.size(); ++id) {
      Slot& s = items[id];
      if (!s.alive || !s.item.mesh) continue;
      s.vertexBase = base;
      base += s.vertexCount;
      WriteVertices(s, id, data);
    }
    if (data.size() > vertexCapacity) {
      vertexCapacity = std::max(data.size(), vertexCapacity * 3 / 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (!data.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size()), data.data());
  } else {
    std::vector<uint8_t> data;
    for (uint32_t id : rewrite) {
      data.clear();
      WriteVertices(items[id], id, data);
      if (!data.empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(items[id].vertexBase * VERTEX_BYTES),
                        static_cast<GLsizeiptr>(data.size()), data.data());
    }
  }
}

void DrawBatcher::UploadObjectData() {
  int rowsNeeded = std::max(1, static_cast<int>((items.size() + OBJECTS_PER_ROW - 1) / OBJECTS_PER_ROW));
  glBindTexture(GL_TEXTURE_2D, objectTexture);
  float packed[32];
  auto refreshDepth = [&](Slot& s) {
    Vec3 c = s.item.mesh ? s.item.mesh->GetBounds().Center() : Vec3(0);
    Vec4 w = s.item.world * Vec4(c, 1.0f);
    int64_t key = static_cast<int64_t>(std::llround(static_cast<double>(w.z) * 1e4));
    if (key != s.depthKey) {
      s.depthKey = key;
      ++orderEpoch;
    }
  };
  if (rowsNeeded > objectRows) {
    objectRows = std::max(rowsNeeded, objectRows * 2);
    std::vector<float> all(static_cast<size_t>(objectRows) * ROW_TEXELS * 4, 0.0f);
    for (uint32_t id = 0; id < items.size(); ++id) {
      Slot& s = items[id];
      s.dataDirty = false;
      if (!s.alive) continue;
      refreshDepth(s);
      PackObject(s.item, all.data() + static_cast<size_t>(id) * 32);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, ROW_TEXELS, objectRows, 0, GL_RGBA, GL_FLOAT, all.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    dirtyData.clear();
    return;
  }
  for (uint32_t id : dirtyData) {
    if (id >= items.size()) continue;
    Slot& s = items[id];
    if (!s.dataDirty) continue;
    s.dataDirty = false;
    if (!s.alive) continue;
    refreshDepth(s);
    PackObject(s.item, packed);
    glTexSubImage2D(GL_TEXTURE_2D, 0, (id % OBJECTS_PER_ROW) * TEXELS_PER_OBJECT, static_cast<GLint>(id / OBJECTS_PER_ROW),
                    TEXELS_PER_OBJECT, 1, GL_RGBA, GL_FLOAT, packed);
  }
  dirtyData.clear();
}

void DrawBatcher::BuildOrder(const View& view, DrawOrderCache& cache) {
  if (cache.epoch == orderEpoch && cache.indexBuffer && gl::Alive(cache.generation)) return;
  // Depth along the view: the camera's position shifts every depth alike, so only the
  // direction matters and a moving camera keeps its order.
  std::vector<std::pair<int64_t, uint32_t>> keyed;
  std::vector<uint32_t> order;
  for (uint32_t id = 0; id < items.size(); ++id) {
    const Slot& s = items[id];
    if (!s.alive || s.indices.empty() || !(s.item.layerBit & view.cullingMask)) continue;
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
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;  // far first
    return items[a.second].item.hierarchyOrder < items[b.second].item.hierarchyOrder;
  });
  for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;

  std::vector<uint32_t> indexData;
  cache.rangeStart.assign(order.size() + 1, 0);
  for (size_t i = 0; i < order.size(); ++i) {
    const Slot& s = items[order[i]];
    cache.rangeStart[i] = static_cast<uint32_t>(indexData.size());
    for (uint32_t index : s.indices) indexData.push_back(index + s.vertexBase);
  }
  cache.rangeStart[order.size()] = static_cast<uint32_t>(indexData.size());
  cache.order = std::move(order);
  cache.epoch = orderEpoch;
  if (!cache.indexBuffer || !gl::Alive(cache.generation)) {
    glGenBuffers(1, &cache.indexBuffer);
    cache.generation = gl::DeviceGeneration();
    cache.indexCapacity = 0;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cache.indexBuffer);
  size_t bytes = indexData.size() * sizeof(uint32_t);
  if (bytes > cache.indexCapacity) {
    cache.indexCapacity = std::max(bytes, cache.indexCapacity * 3 / 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cache.indexCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), indexData.data());
}

void DrawBatcher::Draw(const View& view, DrawOrderCache& cache, bool batched) {
  const ShaderProgram& program = ShaderProgram::Get();
  if (!program.program) return;
  EnsureGl();
  glBindVertexArray(vao);
  SyncGeometry();
  UploadObjectData();
  BuildOrder(view, cache);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cache.indexBuffer);

  glUseProgram(program.program);
  glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, objectTexture);
  glUniform1i(program.objects, 1);
  glUniform1i(program.mainTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  GfxDevice* device = GfxDevice::Current();
  auto issue = [&](uint32_t first, uint32_t last, Texture* texture) {
    if (last <= first) return;
    if (texture) texture->Bind();
    else glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(last - first), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++drawCalls;
    if (device) device->CountDrawCall();
  };
  // A run extends while every visible item in it uses no texture or the run's texture;
  // hidden items inside a run cost nothing (their vertices collapse).
  bool open = false;
  uint32_t runStart = 0, runEnd = 0;
  Texture* runTexture = nullptr;
  for (size_t i = 0; i < cache.order.size(); ++i) {
    const DrawItem& item = items[cache.order[i]].item;
    if (!item.visible) continue;
    Texture* t = item.mode == ShadeMode::Color ? nullptr : item.texture.get();
    if (!batched) {
      issue(cache.rangeStart[i], cache.rangeStart[i + 1], t);
      continue;
    }
    if (open && (t == nullptr || runTexture == nullptr || t == runTexture)) {
      if (t) runTexture = t;
      runEnd = cache.rangeStart[i + 1];
      continue;
    }
    if (open) issue(runStart, runEnd, runTexture);
    open = true;
    runStart = cache.rangeStart[i];
    runEnd = cache.rangeStart[i + 1];
    runTexture = t;
  }
  if (open) issue(runStart, runEnd, runTexture);
  glBindVertexArray(0);
  gl::CheckErrors("DrawBatcher::Draw");
}

}  // namespace platform
