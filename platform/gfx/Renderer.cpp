#include "platform/gfx/Renderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
struct Renderers {
  std::vector<Renderer*> all;
};
std::vector<Renderer*>& Registry() { return EngineState<Renderers>().all; }
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

Renderer::~Renderer() { Release(); }

void Renderer::Awake() {
  Component::Awake();
  if (!itemId.IsNull()) return;
  itemId = DrawBatcher::Instance().Add();
  Registry().push_back(this);
  lookDirty = true;
  worldVersion = 0;
}

void Renderer::OnDestroy() {
  Release();
  Component::OnDestroy();
}

void Renderer::Release() {
  if (itemId.IsNull()) return;
  DrawBatcher::Instance().Remove(itemId);
  itemId = {};
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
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
    uint32_t layerBit = 1u << (GetGameObject().layer & 31);
    if (layerBit != item.layerBit || hierarchyOrder != item.hierarchyOrder) {
      item.layerBit = layerBit;
      item.hierarchyOrder = hierarchyOrder;
      batcher.OrderChanged();
    }
    if (lookDirty) {
      lookDirty = false;
      const ShadeMode mode = item.mode;
      const float outlineWidth = item.outlineWidth;
      const Color outlineColor = item.outlineColor;
      BuildLook(item);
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
