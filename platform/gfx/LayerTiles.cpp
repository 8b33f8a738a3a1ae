#include "platform/gfx/LayerTiles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {
// Tiles finer than this many levels below the whole layer are never wanted.
constexpr int LEVELS = 12;
// Slots are made in batches: making objects changes the hierarchy, which costs a walk.
constexpr size_t SLOT_BATCH = 32;
// Enough for a phone's screen of 256-texel tiles at every zoom.
constexpr size_t SLOTS = 128;
// Tiles drawn side by side in one pass, the most a frame draws.
constexpr int ATLAS_TILES = 8;
}  // namespace

Rect LayerTiles::ViewRect(const Camera& camera) const {
  const Vec3 p = camera.GetTransform().Position();
  const float h = camera.OrthographicSize(), w = h * camera.Aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

bool LayerTiles::Prepare(const Camera& camera) {
  if (!(bounds.width > 0 && bounds.height > 0)) return false;
  if (!(pyramidBounds == bounds) || pyramid.TilePixels() != tilePixels) {
    pyramidBounds = bounds;
    pyramid = TilePyramid(bounds, tilePixels, LEVELS);
    tiles.clear();
  }
  const int side = pyramid.TilePixels();
  if (!target || target->Height() != side) {
    target = std::make_unique<RenderTarget>(side * ATLAS_TILES, side);
    tiles.clear();
  }
  nearClip = camera.nearClip;
  farClip = camera.farClip;
  background = camera.backgroundColor;
  if (!tileMaterial) tileMaterial = std::make_shared<Material>("layerTiles");
  if (watch == ~0u) watch = DrawBatcher::Instance().WatchLayers(Bit());
  // Made at once: making objects while moving would cost a walk over the scene.
  if (slots.empty()) AddSlots(SLOTS);
  return true;
}

bool LayerTiles::DropChanged() {
  Rect area;
  if (!DrawBatcher::Instance().TakeLayerChanges(watch, area)) return false;
  for (auto it = tiles.begin(); it != tiles.end();) {
    const Rect r = pyramid.TileRect(TileKey::Unpacked(it->first));
    const bool meets = r.x <= area.XMax() && area.x <= r.XMax() && r.y <= area.YMax() && area.y <= r.YMax();
    it = meets ? tiles.erase(it) : std::next(it);
  }
  return true;
}

void LayerTiles::LateUpdate() {
  drawnLastFrame = 0;
  Camera* camera = viewer.Get();
  if (!camera || !GfxDevice::Current() || !Prepare(*camera)) {
    HideTiles();
    return;
  }
  ++frame;
  const ViewKey view{camera->GetTransform().Position(), camera->OrthographicSize(), camera->PixelWidth(),
                     camera->PixelHeight()};
  // The first view counts as settled: the layer draws itself until the camera moves.
  stillFrames = view == lastView || frame == 1 ? stillFrames + 1 : 0;
  lastView = view;
  const float pixel = 2.0f * camera->OrthographicSize() / static_cast<float>(std::max(1, camera->PixelHeight()));
  const std::vector<TileKey> wanted = pyramid.Covering(ViewRect(*camera), pyramid.LevelFor(pixel));
  const bool changed = DropChanged();
  if (stillFrames >= settleFrames) {
    // Settled: the layer draws itself. Once it holds still too, the tiles of this view are
    // drawn ahead for the next move.
    camera->cullingMask |= Bit();
    HideTiles();
    // Not in the frame that draws the whole layer again: that frame costs enough.
    if (!changed && stillFrames > settleFrames) DrawMissing(wanted);
    return;
  }
  camera->cullingMask &= ~Bit();
  DrawMissing(wanted);
  ShowTiles(wanted);
  Evict();
}

void LayerTiles::DrawMissing(const std::vector<TileKey>& wanted) {
  std::vector<TileKey> batch;
  // The whole layer in one tile stands in for everything not drawn yet.
  if (!tiles.contains(TileKey{}.Packed())) batch.push_back(TileKey{});
  float share = 0;
  const size_t most = static_cast<size_t>(std::clamp(tilesPerFrame, 1, ATLAS_TILES));
  for (const TileKey& key : wanted) {
    if (batch.size() >= most) break;
    if (tiles.contains(key.Packed()) || (key.level == 0 && !batch.empty())) continue;
    const float cost = std::ldexp(1.0f, -2 * key.level);
    if (!batch.empty() && share + cost > frameShare) break;
    share += cost;
    batch.push_back(key);
  }
  if (!batch.empty()) DrawTiles(batch);
}

void LayerTiles::DrawTiles(const std::vector<TileKey>& keys) {
  // Side by side in one target: one pass and one resolve for the frame's tiles. A software
  // rasteriser finishes everything queued before it copies a resolved picture, so a pass a
  // tile would wait once a tile.
  DrawBatcher& batcher = DrawBatcher::Instance();
  const int side = pyramid.TilePixels();
  target->BindForDrawing();
  glClearColor(background.r, background.g, background.b, background.a);
  glEnable(GL_SCISSOR_TEST);
  const float depth = lastView.position.z, range = std::max(farClip - nearClip, 1e-6f);
  size_t drawn = 0, triangles = 0;
  while (drawn < keys.size()) {
    const Rect r = pyramid.TileRect(keys[drawn]);
    const Vec2 c = r.Center();
    DrawBatcher::View view;
    // Orthographic along +z from the viewer's depth, the tile filling the viewport.
    view.viewProj = Mat4(1.0f);
    view.viewProj[0][0] = 2.0f / r.width;
    view.viewProj[1][1] = 2.0f / r.height;
    view.viewProj[2][2] = 2.0f / range;
    view.viewProj[3] = Vec4(-c.x * 2.0f / r.width, -c.y * 2.0f / r.height,
                            -depth * 2.0f / range - (farClip + nearClip) / range, 1);
    view.position = {c.x, c.y, depth};
    view.cullingMask = Bit();
    // Only the slots drawn are cleared: the frame's budget may leave the rest unused.
    const GLint x = static_cast<GLint>(drawn) * side;
    glScissor(x, 0, side, side);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(x, 0, side, side);
    batcher.Draw(view, order);
    ++drawn;
    // Dense parts of the layer cost more a tile: the rest waits for the next frame.
    triangles += batcher.IndicesDrawn() / 3;
    if (frameTriangles > 0 && triangles >= static_cast<size_t>(frameTriangles)) break;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  target->Resolve();
  for (size_t i = 0; i < drawn; ++i) {
    Tile& tile = tiles[keys[i].Packed()];
    if (!tile.texture) tile.texture = std::make_shared<Texture>(1, 1);
    tile.texture->SetOpaque(background.a >= 1.0f);
    tile.texture->CopyFromTarget(*target, {static_cast<float>(i) * static_cast<float>(side), 0,
                                           static_cast<float>(side), static_cast<float>(side)});
    tile.lastShown = frame;
  }
  drawnLastFrame += static_cast<int>(drawn);
}

void LayerTiles::AddSlots(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    GameObject* object = GameObject::Create("layerTile", &GetGameObject());
    auto* r = object->AddComponent<MeshRenderer>();
    Slot slot;
    // Four vertices from the start: a change of vertex count would rebuild the shared buffers.
    slot.mesh = std::make_shared<Mesh>();
    slot.mesh->SetVertices(std::vector<Vec3>(4, Vec3(0, 0, 0)));
    slot.mesh->SetUV(std::vector<Vec2>(4, Vec2(0, 0)));
    slot.mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    r->SetMesh(slot.mesh);
    r->SetSharedMaterial(tileMaterial);
    r->GetMaterial();  // its own copy, so that each slot shows its own texture
    r->SetEnabled(false);
    slot.renderer = r;
    slots.push_back(std::move(slot));
  }
}

void LayerTiles::ShowTiles(const std::vector<TileKey>& wanted) {
  showing = true;
  // A tile keeps its slot while it stays in view, so a pan rewrites only the tiles that come in.
  std::unordered_map<uint64_t, size_t> byKey;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].shown) byKey[slots[i].key] = i;
  std::vector<bool> used(slots.size(), false);
  std::vector<const TileKey*> unplaced;
  for (const TileKey& key : wanted) {
    auto it = byKey.find(key.Packed());
    if (it == byKey.end()) {
      unplaced.push_back(&key);
      continue;
    }
    used[it->second] = true;
  }
  size_t free = 0;
  for (bool u : used) free += u ? 0 : 1;
  if (unplaced.size() > free) {
    const size_t grow = (unplaced.size() - free + SLOT_BATCH - 1) / SLOT_BATCH * SLOT_BATCH;
    AddSlots(grow);
    used.resize(slots.size(), false);
  }
  size_t next = 0;
  for (const TileKey* key : unplaced) {
    while (used[next]) ++next;
    used[next] = true;
    slots[next].key = key->Packed();
    slots[next].texture = nullptr;  // placed below
    slots[next].shown = true;
  }
  for (const TileKey& key : wanted) {
    // The finest drawn tile that covers this one.
    for (int level = key.level; level >= 0; --level) {
      const TileKey source = TilePyramid::Ancestor(key, level);
      auto it = tiles.find(source.Packed());
      if (it == tiles.end()) continue;
      it->second.lastShown = frame;
      for (size_t i = 0; i < slots.size(); ++i)
        if (used[i] && slots[i].key == key.Packed()) {
          Place(slots[i], key, source, it->second);
          break;
        }
      break;
    }
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (used[i]) continue;
    slots[i].shown = false;
    if (MeshRenderer* r = slots[i].renderer.Get()) r->SetEnabled(false);
  }
}

void LayerTiles::Place(Slot& slot, TileKey key, const TileKey& source, const Tile& tile) {
  MeshRenderer* r = slot.renderer.Get();
  if (!r) return;
  const Rect uv = TilePyramid::PartOf(key, source);
  if (slot.texture != tile.texture.get() || !(slot.uv == uv)) {
    const Rect w = pyramid.TileRect(key);
    const Transform& t = GetTransform();
    std::vector<Vec3> v;
    for (Vec2 corner : {Vec2(w.x, w.y), Vec2(w.XMax(), w.y), Vec2(w.XMax(), w.YMax()), Vec2(w.x, w.YMax())}) {
      Vec3 local = t.InverseTransformPoint({corner.x, corner.y, t.Position().z});
      v.emplace_back(local.x, local.y, 0);
    }
    slot.mesh->SetVertices(std::move(v));
    slot.mesh->SetUV({{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}});
    if (slot.texture != tile.texture.get()) r->GetMaterial()->SetMainTexture(tile.texture);
    slot.texture = tile.texture.get();
    slot.uv = uv;
  }
  r->SetEnabled(true);
}

void LayerTiles::HideTiles() {
  if (!showing) return;
  showing = false;
  for (Slot& slot : slots) {
    slot.shown = false;
    if (MeshRenderer* r = slot.renderer.Get()) r->SetEnabled(false);
  }
}

void LayerTiles::Evict() {
  if (tiles.size() <= maxTiles) return;
  std::vector<std::pair<uint64_t, uint64_t>> byAge;  // last shown, key
  for (const auto& [key, tile] : tiles)
    if (key != TileKey{}.Packed() && tile.lastShown != frame) byAge.emplace_back(tile.lastShown, key);
  std::sort(byAge.begin(), byAge.end());
  for (size_t i = 0; i < byAge.size() && tiles.size() > maxTiles; ++i) tiles.erase(byAge[i].second);
}

void LayerTiles::OnDestroy() {
  if (Camera* c = viewer.Get()) c->cullingMask |= Bit();
  if (watch != ~0u) DrawBatcher::Instance().UnwatchLayers(watch);
  watch = ~0u;
  tiles.clear();
  Component::OnDestroy();
}

}  // namespace platform
