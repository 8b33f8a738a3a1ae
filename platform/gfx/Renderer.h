#pragma once
// Base of every component that draws: its slot in the shared draw buffers.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/detail/DrawBatcher.h"

namespace platform {

/// A drawing component. It owns one item of the draw batcher from its creation hook to
/// its destruction; while its object is inactive or it is disabled the item is only
/// hidden, so switching visibility never rebuilds shared buffers.
class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other) : Component(other) {}
  ~Renderer() override;

  /// Refreshes the draw item from the object and the subclass's look (render pass).
  void SyncDrawItem(uint64_t hierarchyOrder);
  /// Every renderer that has a draw item, in creation order.
  static const std::vector<Renderer*>& All();

 protected:
  void Awake() override;
  void OnDestroy() override;
  /// Fills mesh, tint, texture and mode; called when MarkLookChanged was called.
  virtual void BuildLook(DrawItem& item) = 0;
  /// Polled every frame: true when the look changed without MarkLookChanged (a material
  /// edited in place, say).
  virtual bool LookOutdated() const { return false; }
  /// Asks for BuildLook before the next draw.
  void MarkLookChanged() { lookDirty = true; }

 private:
  void Release();
  DrawItemId itemId;
  uint64_t worldVersion = 0;
  bool lookDirty = true;
};

}  // namespace platform
