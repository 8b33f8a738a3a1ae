#pragma once
// A layer of static drawing shown through cached tiles while its camera moves.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Mesh.h"
#include "platform/core/Object.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/RenderTarget.h"
#include "platform/gfx/TilePyramid.h"

namespace platform {

/// Stands in for every renderer of one layer while the viewer camera pans or zooms: the
/// layer is drawn, a few tiles a frame, over the viewer's background colour into the
/// textures of a tile pyramid over `bounds`, and the viewer shows the tiles nearest its
/// pixel size (a coarser tile's part where a finer one is not drawn yet) instead of the
/// layer's own triangles. Once the view has stayed the same for `settleFrames` frames the
/// viewer draws the layer itself again, crisp, and the tiles of that view are drawn ahead
/// for the next move. Tiles where the layer's renderers change are drawn again.
///
/// The tiles are opaque: the layer must be the farthest thing the viewer draws within
/// `bounds`. They draw in this object's plane (its world depth, no rotation or scale),
/// which should be the layer's nearest depth, so that what draws over the layer still
/// does. The viewer must look along +z. Works in late update, so a camera moved in an
/// earlier late update (by a component made before this one) is seen in the same frame.
class LayerTiles : public Component {
 public:
  // Set before the first frame.
  Ref<Camera> viewer;
  /// The layer (0..31) the tiles stand for.
  int layer = 0;
  /// World box (x, y) of the layer's drawing; outside it nothing of the layer shows while moving.
  Rect bounds;
  int tilePixels = 256;
  /// Textures kept (tilePixels² × 4 bytes each); the least recently shown go first. A phone's
  /// screen shows up to about 84 tiles of 256 texels at once.
  size_t maxTiles = 96;
  /// Tiles drawn a frame at most (8 at most), the share of the whole layer (by area) they may
  /// cover, and the triangles after which no more are drawn that frame (0: no limit).
  int tilesPerFrame = 8;
  float frameShare = 0.125f;
  int frameTriangles = 40000;
  /// Frames with an unchanged view after which the layer is drawn itself.
  int settleFrames = 2;

  /// Whether the viewer showed the tiles instead of the layer in the last frame.
  bool Showing() const { return showing; }
  /// Tiles drawn in the last frame, and tiles kept.
  int TilesDrawnLastFrame() const { return drawnLastFrame; }
  size_t CachedTiles() const { return tiles.size(); }
  /// Forgets every tile; changes of the layer's renderers are noticed without it.
  void Invalidate() { tiles.clear(); }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Tile {
    TexturePtr texture;
    uint64_t lastShown = 0;
  };
  struct Slot {
    Ref<MeshRenderer> renderer;
    MeshPtr mesh;
    uint64_t key = ~0ull;
    const Texture* texture = nullptr;
    Rect uv;
    bool shown = false;
  };
  struct ViewKey {
    Vec3 position{0, 0, 0};
    float size = 0;
    int width = 0, height = 0;
    bool operator==(const ViewKey&) const = default;
  };
  bool Prepare(const Camera& camera);
  bool DropChanged();
  Rect ViewRect(const Camera& camera) const;
  void DrawMissing(const std::vector<TileKey>& wanted);
  void DrawTiles(const std::vector<TileKey>& keys);
  void AddSlots(size_t count);
  void ShowTiles(const std::vector<TileKey>& wanted);
  void Place(Slot& slot, TileKey key, const TileKey& source, const Tile& tile);
  void HideTiles();
  void Evict();
  uint32_t Bit() const { return 1u << (layer & 31); }

  TilePyramid pyramid;
  Rect pyramidBounds;
  std::unordered_map<uint64_t, Tile> tiles;
  std::vector<Slot> slots;
  std::unique_ptr<RenderTarget> target;
  DrawOrderCache order;
  float nearClip = 0.3f, farClip = 1000.0f;
  Color background;
  MaterialPtr tileMaterial;
  ViewKey lastView;
  uint32_t watch = ~0u;
  int stillFrames = 1 << 20;
  uint64_t frame = 0;
  bool showing = false;
  int drawnLastFrame = 0;
};

}  // namespace platform
