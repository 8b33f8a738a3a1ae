#pragma once
// A layer of static drawing shown through cached tiles while its camera moves.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Mesh.h"
#include "platform/core/Object.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GpuFence.h"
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
/// for the next move. Where the layer's renderers change, the tiles on screen and the tile
/// of the whole layer are drawn again over the changes' boxes in the frame of the change,
/// before it is shown; other tiles there are dropped. So no tile shows what was there before.
///
/// The tile of the whole layer is drawn over as many frames as its triangles need. A picture of the settled view at the
/// viewer's own pixels can be drawn ahead the same way (DrawViewAhead): once done it shows
/// instead of the layer's triangles until the view or the layer there changes.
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
  static constexpr int TILE_PIXELS = 256;
  int tilePixels = TILE_PIXELS;
  /// Textures kept (tilePixels² × 4 bytes each); the least recently shown go first, never
  /// one shown in the frame. A phone's screen shows about 30 to 84 tiles of 256 texels at
  /// once (by how the pixel falls between two levels' texels): the budget, 12 MiB, holds
  /// a typical screen's, and a screen that needs more keeps all it shows.
  size_t maxTiles = 48;
  /// Tiles drawn a frame at most (8 at most), the share of the whole layer (by area) they may
  /// cover, and the triangles after which no more are drawn that frame (0: no limit).
  int tilesPerFrame = 8;
  float frameShare = 0.125f;
  int frameTriangles = 40000;
  /// In real time, while the whole layer's tile or a picture is under way: the frame's
  /// drawing time, drawn in quarters of `frameTriangles` (0: the triangles alone count).
  double frameMilliseconds = 0;
  /// Whether the tiles of a settled view are drawn ahead for the next move (the whole
  /// layer's tile and a picture asked for are drawn either way). Off, frames that show
  /// something else moving (a fading cover) stay short: a tile can cost a frame's time.
  bool drawViewTilesAhead = true;
  /// Frames with an unchanged view after which the layer is drawn itself.
  int settleFrames = 2;

  /// Whether the viewer showed the tiles instead of the layer in the last frame.
  bool Showing() const { return showing; }
  /// Tiles drawn in the last frame, and tiles kept.
  int TilesDrawnLastFrame() const { return drawnLastFrame; }
  size_t CachedTiles() const { return tiles.size(); }
  /// Forgets every tile; changes of the layer's renderers are noticed without it.
  void Invalidate() {
    tiles.clear();
    tilesDropped = true;
  }
  /// Draws the picture of the viewer's current view ahead, a frame's triangles at a time,
  /// once the tile of the whole layer is drawn. Moving the view drops it, and so does a
  /// change of the layer within it once it is shown. A layer of no more than a frame's
  /// triangles gets none: it draws itself.
  void DrawViewAhead();
  /// Whether the tile of the whole layer is drawn and a picture asked for is done (or gone);
  /// true as well when the tiles cannot draw at all. Takes the copies of the last strips
  /// drawn in an earlier frame first, so that the picture can show in this frame.
  bool Ready();
  /// Makes the target and the slots now rather than in the first frame, which can then
  /// draw at once (the slots' coming would change the draw order under its drawing).
  void PrepareAhead();
  /// Readies the drawing of tiles of `side` texels for a viewer `viewerWidth` pixels wide,
  /// a step a call from step 0 on; false when there is no such step (nothing is left to do).
  static bool WarmUp(int step, int viewerWidth, int side);
  /// Lets go of what the warm-up made for tiles that did not come.
  static void ForgetWarmUp();
  /// The warm-up's compiling alone, for a moment where a long frame goes unseen (a still
  /// splash screen): the warm-up then costs the tiles' first frames much less.
  static void CompileAhead(int viewerWidth, int side = TILE_PIXELS);
  /// Whether the viewer showed the picture of its view in the last frame.
  bool ShowingPicture() const { return pictureShown; }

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
  // A rectangle of a tile's texels drawn again: where in the tile, its world box, and the
  // tile's texture (none: the whole layer's drawing still in its own target).
  struct Patch {
    Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    Rect world;
  };
  struct ViewKey {
    Vec3 position{0, 0, 0};
    float size = 0;
    int width = 0, height = 0;
    bool operator==(const ViewKey&) const = default;
  };
  // A drawing spread over frames: where in the draw order it goes on, and that order.
  struct PartDraw {
    bool active = false, finished = false;
    size_t next = 0;
    std::vector<uint32_t> order;
  };
  // A strip of the view's picture: its world box, its size in pixels, its texture.
  struct Band {
    Rect world;
    int width = 0, height = 0;
    TexturePtr texture;
    bool done = false;
  };
  static int AtlasWidth(int side, int viewerWidth);
  static int WholeWidth(int side, int atlasWidth);
  static bool SameKindOfSize(int a, int b);
  bool Prepare(const Camera& camera, bool watchChanges);
  DrawBatcher::View ViewOver(const Rect& r) const;
  size_t DrawPartInto(PartDraw& part, const Rect& world, int x, int width, int height, size_t triangleBudget);
  void StartPicture(const Camera& camera, const ViewKey& view);
  bool PictureDone() const;
  size_t DrawPicturePart(size_t budget);
  void ShowPicture(bool shown);
  void DropPicture();
  void GiveWayToChanges();
  void PlaceRect(Slot& slot, const Rect& world, const Rect& uv, const TexturePtr& texture);
  bool DropChanged();
  void AddPatches(const Rect& tile, Texture* texture, const std::vector<Rect>& boxes, std::vector<Patch>& out) const;
  void DrawPatch(const Patch& patch, int x, int y);
  void DrawPatches(const std::vector<Patch>& patches);
  void PatchWholeDrawing(const std::vector<Rect>& boxes);
  Rect ViewRect(const Camera& camera) const;
  bool DrawAhead(const std::vector<TileKey>& wanted);
  size_t LayerTriangles() const;
  // Triangles of the layer's order after where `part` has got to (all of them before it starts).
  size_t RestOf(const PartDraw& part) const;
  size_t DrawMissing(const std::vector<TileKey>& wanted, size_t budget);
  void DrawTiles(const std::vector<TileKey>& keys, size_t& triangles, size_t budget);
  size_t DrawWholePart(size_t triangleBudget);
  void KeepTile(const TileKey& key, RenderTarget& from, int slot);
  void KeepWholeTile();
  void FinishCopies(bool strips);
  bool PictureUnderWay() const;
  const Band* Pending(size_t region) const;
  void CopyStrip(size_t region);
  void AddSlots(std::vector<Slot>& into, size_t count);
  void ShowTiles(const std::vector<TileKey>& wanted);
  void Place(Slot& slot, TileKey key, const TileKey& source, const Tile& tile);
  void HideTiles();
  void Evict();
  uint32_t Bit() const { return 1u << (layer & 31); }

  TilePyramid pyramid;
  Rect pyramidBounds;
  std::unordered_map<uint64_t, Tile> tiles;
  bool tilesDropped = false;  // since hidden slots last let go of dropped tiles' textures
  std::vector<Slot> slots;
  std::unique_ptr<RenderTarget> target, wholeTarget;
  DrawOrderCache order;
  float nearClip = 0.3f, farClip = 1000.0f;
  Color background;
  MaterialPtr tileMaterial;
  ViewKey lastView;
  uint32_t watch = ~0u;
  int stillFrames = 1 << 20;
  uint64_t frame = 0;
  uint64_t orderOnlyFrame = ~uint64_t{0};  // the last frame that built the layer's draw order alone
  bool showing = false, unavailable = false;
  int drawnLastFrame = 0;
  // The tile of the whole layer: its drawing under way, and where the layer changed since
  // that drawing started (drawn again over it once it is done).
  PartDraw whole;
  std::vector<Rect> wholeChanges;
  bool wholeCopyPending = false;
  uint64_t wholeStartFrame = 0;  // the frame its drawing under way started in
  // The last changes taken, and whether any were taken since the last late update.
  std::vector<Rect> changes;
  bool changesTaken = false;
  GpuFence wholeFence;
  // The picture of a settled view, asked for by DrawViewAhead.
  bool pictureRequested = false, pictureWanted = false, pictureShown = false;
  static constexpr size_t NO_BAND = ~size_t{0};
  size_t bandInProgress = 0, bandRegion = 0;
  size_t bandCopyPending[2] = {NO_BAND, NO_BAND};  // a finished strip in each half of the target
  ViewKey pictureView;
  std::vector<Band> bands;
  PartDraw bandPart;
  std::vector<Slot> pictureSlots;
  EventToken prepareToken = 0;
};

}  // namespace platform
