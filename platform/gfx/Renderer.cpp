/*
 * Keeps each drawing component's item in the shared DrawBatcher in step with its object. Awake()
 * claims the item and watches the transform; after that, moving, switching on or off, or a new
 * look puts the renderer into a queue held in the engine state. The caller of TakeQueued() then
 * runs SyncDrawItem(), which copies what differs and reports it to the batcher as change flags.
 * Release() undoes Awake() and does nothing when run again, so both OnDestroy() and the destructor
 * can call it.
 */
#include "platform/gfx/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
// Renderers waiting for a refresh; a destroyed one leaves a null behind.
struct RenderQueue {
  std::vector<Renderer*> queued;
};
std::vector<Renderer*>& Queued() { return EngineState<RenderQueue>().queued; }
}  // namespace

std::vector<Renderer*> Renderer::TakeQueued() {
  std::vector<Renderer*> taken;
  // The live queue is empty from here on, so a renderer queued while the taken ones are synced
  // lands in the next batch.
  taken.swap(Queued());
  std::erase(taken, nullptr);
  // Without this reset Queue() would take the renderer for still waiting and drop its later
  // changes.
  for (Renderer* r : taken) r->queuePosition = NOT_QUEUED;
  return taken;
}

void Renderer::ClearQueue() {
  for (Renderer* r : Queued())
    if (r) r->queuePosition = NOT_QUEUED;
  Queued().clear();
}

void Renderer::Queue() {
  if (queuePosition != NOT_QUEUED || itemId.IsNull()) return;
  auto& queued = Queued();
  queuePosition = queued.size();
  queued.push_back(this);
}

Renderer::~Renderer() { Release(); }

void Renderer::Awake() {
  Component::Awake();
  if (!itemId.IsNull()) return;
  itemId = DrawBatcher::Instance().Add();
  GetTransform().Watch(this);
  lookDirty = true;
  worldVersion = 0;
  Queue();
}

void Renderer::OnEnable() {
  Component::OnEnable();
  Queue();
}

void Renderer::OnDisable() {
  // Hiding needs a sync as well: that is where the item's visible flag gets cleared.
  Queue();
  Component::OnDisable();
}

void Renderer::OnDestroy() {
  Release();
  Component::OnDestroy();
}

void Renderer::Release() {
  if (itemId.IsNull()) return;
  DrawBatcher::Instance().Remove(itemId);
  GetTransform().Unwatch(this);
  itemId = {};
  if (queuePosition != NOT_QUEUED) {
    auto& queued = Queued();
    // Nulling the slot instead of erasing it keeps the other stored positions right: with A, B and
    // C queued and B released, C stays at 2.
    if (queuePosition < queued.size() && queued[queuePosition] == this) queued[queuePosition] = nullptr;
    queuePosition = NOT_QUEUED;
  }
}

void Renderer::SyncDrawItem() {
  if (itemId.IsNull()) return;
  SyncDrawItem(DrawBatcher::Instance().Item(itemId).hierarchyOrder);
}

void Renderer::SyncDrawItem(uint64_t hierarchyOrder) {
  if (itemId.IsNull()) return;
  DrawBatcher& batcher = DrawBatcher::Instance();
  DrawItem& item = batcher.Item(itemId);
  unsigned changed = 0;
  if (LookOutdated()) lookDirty = true;
  bool visible = IsActiveAndEnabled();
  if (visible != item.visible) {
    item.visible = visible;
    changed |= DrawBatcher::CHANGED_COLORS;
  }
  if (visible || lookDirty) {  // a hidden item's other data is refreshed when it shows again
    const Transform& t = GetTransform();
    if (t.WorldVersion() != worldVersion) {
      worldVersion = t.WorldVersion();
      item.world = t.LocalToWorld();
      changed |= DrawBatcher::CHANGED_WORLD;
    }
    // The mask keeps the shift within 32 bits; layer 33 gives the same bit as layer 1.
    uint32_t layerBit = 1u << (GetGameObject().layer & 31);
    if (layerBit != item.layerBit || hierarchyOrder != item.hierarchyOrder) {
      if (layerBit != item.layerBit) {
        // Both the layer it leaves and the one it joins change.
        batcher.Changed(itemId, DrawBatcher::CHANGED_COLORS);
        // Reported at the end, once the item carries the new bit; the call above ran while it
        // still had the old one.
        changed |= DrawBatcher::CHANGED_COLORS;
      }
      item.layerBit = layerBit;
      item.hierarchyOrder = hierarchyOrder;
      batcher.OrderChanged();
    }
    if (lookDirty) {
      lookDirty = false;
      // Saved before BuildLook() overwrites the item, so that the shading flag is raised only on a
      // real difference.
      const ShadeMode mode = item.mode;
      const float outlineWidth = item.outlineWidth;
      const Color outlineColor = item.outlineColor;
      BuildLook(item);
      // Modes other than Color need a texture. The fallback comes before the comparison, so it
      // counts as a mode change too.
      if (item.mode != ShadeMode::Color && !item.texture) item.mode = ShadeMode::Color;
      // A new tint rewrites only the colour stream; shading lives beside the positions.
      changed |= DrawBatcher::CHANGED_COLORS;
      if (item.mode != mode || item.outlineWidth != outlineWidth || !(item.outlineColor == outlineColor))
        changed |= DrawBatcher::CHANGED_SHADING;
    }
  }
  if (changed) batcher.Changed(itemId, changed);
}

}  // namespace platform
