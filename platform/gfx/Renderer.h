#pragma once
// Base of every component that draws: its slot in the shared draw buffers.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/gfx/detail/DrawBatcher.h"

namespace platform {

/// A drawing component. It owns one item of the draw batcher from its creation hook to
/// its destruction; while its object is inactive or it is disabled the item is only
/// hidden, so switching visibility never rebuilds shared buffers.
///
/// A renderer is refreshed only when something of its own changed: it queues itself when
/// its transform goes stale, when it is enabled or disabled, and when its look changes.
/// Layer and draw order are read at those refreshes and whenever the hierarchy changes.
class Renderer : public Component, public TransformWatcher {
 public:
  Renderer() = default;
  Renderer(const Renderer& other) : Component(other) {}
  ~Renderer() override;

  /// Refreshes the draw item from the object and the subclass's look (render pass).
  void SyncDrawItem(uint64_t hierarchyOrder);
  /// Refreshes the draw item keeping its draw order.
  void SyncDrawItem();
  /// Takes the renderers queued since the last call (the caller syncs them); destroyed
  /// renderers have left the list.
  static std::vector<Renderer*> TakeQueued();
  /// Forgets the queue (a full refresh of every renderer is about to run).
  static void ClearQueue();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void WorldChanged() override { Queue(); }
  /// Fills mesh, tint, texture and mode; called when MarkLookChanged was called.
  virtual void BuildLook(DrawItem& item) = 0;
  /// Polled at full refreshes: true when the look changed without MarkLookChanged (a
  /// shared material edited in place, say).
  virtual bool LookOutdated() const { return false; }
  /// Asks for BuildLook before the next draw.
  void MarkLookChanged() {
    lookDirty = true;
    Queue();
  }

 private:
  void Release();
  void Queue();
  DrawItemId itemId;
  uint64_t worldVersion = 0;
  bool lookDirty = true;
  size_t queuePosition = NOT_QUEUED;
  static constexpr size_t NOT_QUEUED = ~size_t{0};
};

}  // namespace platform
