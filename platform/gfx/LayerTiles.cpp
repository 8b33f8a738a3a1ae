#include "platform/gfx/LayerTiles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/Graphics.h"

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
// The widest strip of a view's picture.
constexpr int MAX_STRIP = 2048;
// Under a time share, an order of more than this many frames' triangles is built in a
// frame of its own.
constexpr size_t ORDER_ALONE_FRAMES = 2;
// The atlas target made ahead by the warm-up, kept for the tiles that first want its size.
struct SpareTarget {
  std::unique_ptr<RenderTarget> target;
};
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
// The kinds of target size (whether each side is a power of two) whose resolve the driver
// of this device generation has compiled.
struct CompiledResolves {
  unsigned generation = 0;
  std::vector<std::pair<bool, bool>> kinds;
};
CompiledResolves compiledResolves;
bool ResolveCompiled(int width, int height) {
  const std::pair<bool, bool> kind{PowerOfTwo(width), PowerOfTwo(height)};
  return compiledResolves.generation == gl::DeviceGeneration() &&
         std::find(compiledResolves.kinds.begin(), compiledResolves.kinds.end(), kind) != compiledResolves.kinds.end();
}
void Resolve(RenderTarget& target) {
  target.BindForDrawing();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  target.Resolve();
}
// Has the driver compile the resolve of a width x height target on one of a few pixels of
// the same kind; false when it had already.
bool CompileResolve(int width, int height) {
  if (ResolveCompiled(width, height)) return false;
  RenderTarget small(PowerOfTwo(width) ? 4 : 3, PowerOfTwo(height) ? 4 : 3);
  Resolve(small);
  if (compiledResolves.generation != gl::DeviceGeneration()) compiledResolves = {gl::DeviceGeneration(), {}};
  compiledResolves.kinds.emplace_back(PowerOfTwo(width), PowerOfTwo(height));
  return true;
}
}  // namespace

Rect LayerTiles::ViewRect(const Camera& camera) const {
  const Vec3 p = camera.GetTransform().Position();
  const float h = camera.OrthographicSize(), w = h * camera.Aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

bool LayerTiles::Prepare(const Camera& camera, bool watchChanges) {
  if (!(bounds.width > 0 && bounds.height > 0)) return false;
  if (!(pyramidBounds == bounds) || pyramid.TilePixels() != tilePixels) {
    pyramidBounds = bounds;
    pyramid = TilePyramid(bounds, tilePixels, LEVELS);
    tiles.clear();
    tilesDropped = true;
    whole = PartDraw{};
    wholeChanges.clear();
    wholeCopyPending = false;
    wholeTarget.reset();
  }
  const int side = pyramid.TilePixels();
  // Wide enough for the tiles side by side, and for two strips of the viewer's picture:
  // one is drawn while the other's rasterising finishes.
  const int width = AtlasWidth(side, camera.PixelWidth());
  if (!target || target->Height() != side || target->Width() < width) {
    std::unique_ptr<RenderTarget>& spare = EngineState<SpareTarget>().target;
    if (spare && spare->Height() == side && spare->Width() == width) target = std::move(spare);
    else target = std::make_unique<RenderTarget>(width, side);
    spare.reset();
    tiles.clear();
    tilesDropped = true;
    whole = PartDraw{};
    wholeChanges.clear();
    wholeCopyPending = false;
    wholeTarget.reset();
    DropPicture();
  }
  nearClip = camera.nearClip;
  farClip = camera.farClip;
  background = camera.backgroundColor;
  if (!tileMaterial) tileMaterial = std::make_shared<Material>("layerTiles");
  if (watch == ~0u && watchChanges) watch = DrawBatcher::Instance().WatchLayers(Bit());
  if (!prepareToken) {
    // The changes of a frame are known once its renderers are brought up to date, just
    // before it is drawn: the tiles it shows are drawn again over them then.
    Ref<LayerTiles> self(this);
    prepareToken = Graphics::OnPrepareScreen().Add([self] {
      if (self) self->GiveWayToChanges();
    });
  }
  // Made at once: making objects while moving would cost a walk over the scene.
  if (slots.empty()) AddSlots(slots, SLOTS);
  return true;
}

namespace {
bool Meets(const Rect& a, const Rect& b) {
  return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}
bool MeetsAny(const Rect& r, const std::vector<Rect>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) { return Meets(r, b); });
}
Rect BoxAround(const std::vector<Rect>& boxes) {
  float x0 = boxes[0].x, y0 = boxes[0].y, x1 = boxes[0].XMax(), y1 = boxes[0].YMax();
  for (const Rect& b : boxes) {
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.XMax());
    y1 = std::max(y1, b.YMax());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void LayerTiles::PrepareAhead() {
  // The changes are watched from the first frame on: what came before it is drawn anyway.
  if (const Camera* camera = viewer.Get(); camera && GfxDevice::Current()) Prepare(*camera, false);
}

bool LayerTiles::DropChanged() {
  if (!DrawBatcher::Instance().TakeLayerChanges(watch, changes)) return false;
  changesTaken = true;
  // The tiles on screen and the whole layer's are drawn again over the changes (the rest of
  // them stays as it is); other tiles there are dropped, to be drawn again when wanted.
  std::vector<const Texture*> onScreen;
  for (const Slot& slot : slots)
    if (slot.shown && slot.texture) onScreen.push_back(slot.texture);
  std::vector<Patch> patches;
  for (auto it = tiles.begin(); it != tiles.end();) {
    const bool wholeLayer = it->first == TileKey{}.Packed();
    const Rect rect = pyramid.TileRect(TileKey::Unpacked(it->first));
    Texture* texture = it->second.texture.get();
    if (!MeetsAny(rect, changes)) {
      ++it;
    } else if (wholeLayer || std::find(onScreen.begin(), onScreen.end(), texture) != onScreen.end()) {
      AddPatches(rect, texture, changes, patches);
      ++it;
    } else {
      it = tiles.erase(it);
      tilesDropped = true;
    }
  }
  if (whole.active) {
    // Drawn over it once done: the parts drawn so far may show what was there before.
    wholeChanges.insert(wholeChanges.end(), changes.begin(), changes.end());
    if (wholeChanges.size() > DrawBatcher::WATCH_BOXES) wholeChanges = {BoxAround(wholeChanges)};
  } else if (wholeCopyPending) {
    PatchWholeDrawing(changes);
  }
  DrawPatches(patches);
  if (pictureWanted) {
    const bool shown = PictureDone();
    bool met = false;
    for (size_t i = 0; i < bands.size(); ++i) {
      if (!MeetsAny(bands[i].world, changes)) continue;
      met = true;
      bands[i].done = false;
      if (i == bandInProgress) bandPart = PartDraw{};
      for (size_t& pending : bandCopyPending)
        if (pending == i) pending = NO_BAND;
    }
    // A picture already shown gives way to the layer's own drawing, which shows the change now.
    if (met && shown) DropPicture();
  }
  return true;
}

void LayerTiles::AddPatches(const Rect& tile, Texture* texture, const std::vector<Rect>& boxes,
                            std::vector<Patch>& out) const {
  const int side = pyramid.TilePixels();
  const float texel = tile.width / static_cast<float>(side);
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> rects;
  for (const Rect& b : boxes) {
    if (!Meets(tile, b)) continue;
    // Out to whole texels and one more: a texel the change's edge reaches is drawn whole.
    auto texelOf = [&](float v, float origin, bool up) {
      const float t = (v - origin) / texel;
      return std::clamp(static_cast<int>(up ? std::ceil(t) + 1 : std::floor(t) - 1), 0, side);
    };
    const Box r{texelOf(b.x, tile.x, false), texelOf(b.y, tile.y, false), texelOf(b.XMax(), tile.x, true),
                texelOf(b.YMax(), tile.y, true)};
    if (r.x1 > r.x0 && r.y1 > r.y0) rects.push_back(r);
  }
  // Many changes in one tile (a colour's regions all highlighted) are drawn by the cells of
  // a coarse grid they meet, a run of cells a row: fewer passes over the layer.
  constexpr size_t MOST_PATCHES = 16;
  constexpr int GRID = 8;
  if (rects.size() > MOST_PATCHES) {
    const int cell = std::max(1, side / GRID);
    bool met[GRID][GRID] = {};
    for (const Box& r : rects)
      for (int cy = r.y0 / cell; cy <= std::min(GRID - 1, (r.y1 - 1) / cell); ++cy)
        for (int cx = r.x0 / cell; cx <= std::min(GRID - 1, (r.x1 - 1) / cell); ++cx) met[cy][cx] = true;
    rects.clear();
    for (int cy = 0; cy < GRID; ++cy)
      for (int cx = 0; cx < GRID; ++cx) {
        if (!met[cy][cx]) continue;
        const int start = cx;
        while (cx + 1 < GRID && met[cy][cx + 1]) ++cx;
        rects.push_back({start * cell, cy * cell, cx + 1 == GRID ? side : (cx + 1) * cell,
                         cy + 1 == GRID ? side : (cy + 1) * cell});
      }
  }
  for (const Box& r : rects) {
    const Rect world{tile.x + static_cast<float>(r.x0) * texel, tile.y + static_cast<float>(r.y0) * texel,
                     static_cast<float>(r.x1 - r.x0) * texel, static_cast<float>(r.y1 - r.y0) * texel};
    out.push_back({texture, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, world});
  }
}

// Into the bound target at (x, y): the layer within the patch's world box, as a drawing of
// the whole tile gives it there, pixel for pixel.
void LayerTiles::DrawPatch(const Patch& patch, int x, int y) {
  glViewport(x, y, patch.width, patch.height);
  glScissor(x, y, patch.width, patch.height);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawBatcher::Instance().Draw(ViewOver(patch.world), order);
}

// Side by side in the tile target, then copied over their tiles' texels: one pass and one
// resolve for a row of them.
void LayerTiles::DrawPatches(const std::vector<Patch>& patches) {
  if (patches.empty()) return;
  // The target may hold a finished strip of the picture or one under way: the first is
  // copied out now, the second starts again.
  FinishCopies(true);
  bandPart = PartDraw{};
  const int width = target->Width();
  size_t first = 0;
  while (first < patches.size()) {
    target->BindForDrawing();
    glClearColor(background.r, background.g, background.b, background.a);
    glEnable(GL_SCISSOR_TEST);
    size_t end = first;
    int x = 0;
    std::vector<int> at;
    for (; end < patches.size() && x + patches[end].width <= width; ++end) {
      DrawPatch(patches[end], x, 0);
      at.push_back(x);
      x += patches[end].width;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target->Resolve();
    for (size_t i = first; i < end; ++i) {
      const Patch& p = patches[i];
      p.texture->CopyFromTargetAt(
          *target, {static_cast<float>(at[i - first]), 0, static_cast<float>(p.width), static_cast<float>(p.height)},
          p.x, p.y);
    }
    first = end;
  }
  // The frame shows the tiles' new texels even if nothing else of it changed.
  Graphics::RequestRedraw();
}

// The whole layer's drawing, in its target, drawn again where `boxes` changed.
void LayerTiles::PatchWholeDrawing(const std::vector<Rect>& boxes) {
  std::vector<Patch> patches;
  AddPatches(pyramid.TileRect(TileKey{}), nullptr, boxes, patches);
  if (patches.empty() || !wholeTarget) return;
  wholeTarget->BindForDrawing();
  glClearColor(background.r, background.g, background.b, background.a);
  glEnable(GL_SCISSOR_TEST);
  for (const Patch& p : patches) DrawPatch(p, p.x, p.y);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void LayerTiles::LateUpdate() {
  drawnLastFrame = 0;
  Camera* camera = viewer.Get();
  // The frame that makes the slots draws nothing ahead: their coming changes the draw order.
  const bool first = slots.empty();
  unavailable = !camera || !GfxDevice::Current() || !Prepare(*camera, true);
  if (unavailable) {
    HideTiles();
    ShowPicture(false);
    return;
  }
  ++frame;
  // A strip waiting for its copy stays in the target while the next one is drawn beside it.
  FinishCopies(!pictureWanted || !PictureUnderWay());
  const ViewKey view{camera->GetTransform().Position(), camera->OrthographicSize(), camera->PixelWidth(),
                     camera->PixelHeight()};
  // The first view counts as settled: the layer draws itself until the camera moves.
  stillFrames = view == lastView || frame == 1 ? stillFrames + 1 : 0;
  lastView = view;
  const float pixel = 2.0f * camera->OrthographicSize() / static_cast<float>(std::max(1, camera->PixelHeight()));
  const std::vector<TileKey> wanted = pyramid.Covering(ViewRect(*camera), pyramid.LevelFor(pixel));
  DropChanged();
  const bool changed = std::exchange(changesTaken, false) || first;
  if (pictureWanted && !(pictureView == view)) DropPicture();
  if (stillFrames >= settleFrames) {
    // Settled: the layer draws itself, or its picture of this view shows. Once it holds
    // still too, the tiles of this view are drawn ahead for the next move, after the
    // picture asked for, itself after the whole layer's tile.
    if (pictureRequested) StartPicture(*camera, view);
    bool picture = PictureDone();
    if (!changed && stillFrames > settleFrames) {
      picture = DrawAhead(wanted);
      Evict();
    }
    if (picture) camera->cullingMask &= ~Bit();
    else camera->cullingMask |= Bit();
    ShowPicture(picture);
    HideTiles();
    return;
  }
  camera->cullingMask &= ~Bit();
  ShowPicture(false);
  FinishCopies(true);
  DrawMissing(wanted, frameTriangles > 0 ? static_cast<size_t>(frameTriangles) : 0);
  ShowTiles(wanted);
  Evict();
}

// The whole layer's tile first (its copy may still wait for the rasteriser), then the
// picture asked for, then the view's tiles. With a time share (in real time) the frame goes
// on in quarters of its triangles while the whole layer's tile or the picture is under way
// and one more quarter would not end well past it; in lockstep runs it draws its
// triangles and no more.
bool LayerTiles::DrawAhead(const std::vector<TileKey>& wanted) {
  // Under a time share, a frame that has to build the draw order and index buffer of a
  // layer of many frames' triangles (a walk over every one of them) draws nothing else; the
  // next frame draws whatever the order does, so that an order changing every frame still draws.
  if (frameMilliseconds > 0 && frameTriangles > 0 && orderOnlyFrame + 1 != frame &&
      DrawBatcher::Instance().Prepare(ViewOver(pyramid.TileRect(TileKey{})), order) &&
      LayerTriangles() > ORDER_ALONE_FRAMES * static_cast<size_t>(frameTriangles)) {
    orderOnlyFrame = frame;
    return PictureDone();
  }
  const auto start = std::chrono::steady_clock::now();
  const size_t budget = frameTriangles > 0 ? static_cast<size_t>(frameTriangles) : 0;
  const bool timed = frameMilliseconds > 0 && budget > 0 && !BackgroundWork::Lockstep();
  const size_t chunk = timed ? std::max<size_t>(1, budget / 4) : budget;
  auto wholeBusy = [&] { return whole.active || (!tiles.contains(TileKey{}.Packed()) && !wholeCopyPending); };
  bool picture = PictureDone();
  auto pictureDue = [&] {
    if (!pictureWanted || picture || wholeBusy()) return false;
    // A layer of no more than a frame's triangles draws itself at once: strips of it would
    // cost more than they save.
    if (budget > 0 && LayerTriangles() <= budget) DropPicture();
    return pictureWanted;
  };
  double before = 0;  // the time used when the last step began
  for (;;) {
    size_t drawn = 0;
    if (pictureDue()) {
      drawn = DrawPicturePart(chunk);
    } else {
      FinishCopies(true);
      const bool viewTiles = !(pictureWanted && !picture) && drawViewTilesAhead;
      drawn = DrawMissing(viewTiles ? wanted : std::vector<TileKey>{}, chunk);
      // The picture starts in the frame the whole layer's tile is done, on what is left.
      if (pictureDue() && (chunk == 0 || drawn < chunk)) drawn += DrawPicturePart(chunk > 0 ? chunk - drawn : 0);
    }
    picture = PictureDone();
    const bool underWay = whole.active || (pictureWanted && !picture && PictureUnderWay());
    const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A whole layer's tile with less than half a budget more to go is done in this frame,
    // so that it shows at once rather than after a frame of its own and one for its copy.
    const bool wholeNearlyDone = whole.active && RestOf(whole) <= chunk + chunk / 2;
    // Nor is another step taken that would end well past the time, if as long as the last.
    const bool timeUp = spent >= frameMilliseconds || spent + (spent - before) > 1.5 * frameMilliseconds;
    before = spent;
    if (!timed || !underWay || drawn == 0 || (timeUp && !wholeNearlyDone)) return picture;
  }
}

size_t LayerTiles::RestOf(const PartDraw& part) const {
  if (part.next == 0 || part.next >= order.order.size() || order.rangeStart.size() != order.order.size() + 1)
    return LayerTriangles();
  return (order.rangeStart.back() - order.rangeStart[part.next]) / 3;
}

size_t LayerTiles::LayerTriangles() const { return order.rangeStart.empty() ? 0 : order.rangeStart.back() / 3; }

size_t LayerTiles::DrawMissing(const std::vector<TileKey>& wanted, size_t budget) {
  // The whole layer in one tile stands in for everything not drawn yet: it comes first.
  const bool haveWhole = tiles.contains(TileKey{}.Packed());
  const bool wholeDue = (!haveWhole || whole.active) && !wholeCopyPending;
  std::vector<TileKey> batch;
  float share = 0;
  const size_t most = static_cast<size_t>(std::clamp(tilesPerFrame, 1, ATLAS_TILES));
  for (const TileKey& key : wanted) {
    if (batch.size() >= most) break;
    if (key.level == 0 || tiles.contains(key.Packed())) continue;
    const float cost = std::ldexp(1.0f, -2 * key.level);
    if (!batch.empty() && share + cost > frameShare) break;
    share += cost;
    batch.push_back(key);
  }
  size_t triangles = 0;
  auto spent = [&] { return budget > 0 && triangles >= budget; };
  if (wholeDue) triangles += DrawWholePart(budget);
  if (!batch.empty() && !spent()) DrawTiles(batch, triangles, budget);
  return triangles;
}

int LayerTiles::AtlasWidth(int side, int viewerWidth) {
  return std::max(side * ATLAS_TILES, 2 * std::min(viewerWidth, MAX_STRIP));
}

bool LayerTiles::SameKindOfSize(int a, int b) { return PowerOfTwo(a) == PowerOfTwo(b); }

// A software rasteriser (llvmpipe) compiles its resolve once for each kind of target size,
// by whether each side is a power of two: a column more for the whole layer's target makes
// it the atlas's kind, so that one compile serves both.
int LayerTiles::WholeWidth(int side, int atlasWidth) { return SameKindOfSize(side, atlasWidth) ? side : side + 1; }

void LayerTiles::ForgetWarmUp() { EngineState<SpareTarget>().target.reset(); }

bool LayerTiles::WarmUp(int step, int viewerWidth, int side) {
  if (!GfxDevice::Current()) return false;
  // A software rasteriser's first resolve of a target of a new kind of size costs it tens
  // of milliseconds of compiling: better spent in a frame that has nothing else to do, on
  // a target of a few pixels, so that the frame pays for the compile alone. The atlas
  // target, made in a frame of its own, is kept for the tiles.
  const int atlas = AtlasWidth(side, viewerWidth), whole = WholeWidth(side, atlas);
  // A kind compiled already (by CompileAhead, say) is passed over, and so is a spare made.
  std::unique_ptr<RenderTarget>& spare = EngineState<SpareTarget>().target;
  for (; step <= 2; ++step) {
    if (step == 0 && CompileResolve(atlas, side)) return true;
    if (step == 2 && CompileResolve(whole, side)) return true;
    if (step == 1 && !(spare && spare->Width() == atlas && spare->Height() == side)) {
      spare = std::make_unique<RenderTarget>(atlas, side);
      Resolve(*spare);
      return true;
    }
  }
  return false;
}

void LayerTiles::CompileAhead(int viewerWidth, int side) {
  if (!GfxDevice::Current()) return;
  const int atlas = AtlasWidth(side, viewerWidth);
  CompileResolve(atlas, side);
  CompileResolve(WholeWidth(side, atlas), side);
}

size_t LayerTiles::DrawWholePart(size_t triangleBudget) {
  // A target of its own, so that the tiles and the picture go on while it rasterises.
  const int side = pyramid.TilePixels();
  if (!wholeTarget) wholeTarget = std::make_unique<RenderTarget>(WholeWidth(side, target->Width()), side);
  wholeTarget->BindForDrawing();
  glClearColor(background.r, background.g, background.b, background.a);
  glEnable(GL_SCISSOR_TEST);
  if (!whole.active) {
    wholeChanges.clear();  // this drawing shows them
    wholeStartFrame = frame;
  }
  const size_t triangles = DrawPartInto(whole, pyramid.TileRect(TileKey{}), 0, side, side, triangleBudget);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!whole.finished) return triangles;
  ++drawnLastFrame;
  if (!wholeChanges.empty()) {
    PatchWholeDrawing(wholeChanges);
    wholeChanges.clear();
  }
  if (wholeStartFrame == frame) {
    // Drawn in one frame: shown at once, as any tile.
    KeepWholeTile();
    return triangles;
  }
  // Drawn over frames: copied out once the rasteriser is done with it, not waited for now.
  wholeCopyPending = true;
  wholeFence.Set();
  return triangles;
}

DrawBatcher::View LayerTiles::ViewOver(const Rect& r) const {
  const float depth = lastView.position.z, range = std::max(farClip - nearClip, 1e-6f);
  const Vec2 c = r.Center();
  DrawBatcher::View view;
  // Orthographic along +z from the viewer's depth, the box filling the viewport.
  view.viewProj = Mat4(1.0f);
  view.viewProj[0][0] = 2.0f / r.width;
  view.viewProj[1][1] = 2.0f / r.height;
  view.viewProj[2][2] = 2.0f / range;
  view.viewProj[3] = Vec4(-c.x * 2.0f / r.width, -c.y * 2.0f / r.height,
                          -depth * 2.0f / range - (farClip + nearClip) / range, 1);
  view.position = {c.x, c.y, depth};
  view.cullingMask = Bit();
  return view;
}

// Into the target's width x height pixels from (x, 0), bound for drawing with the scissor on.
size_t LayerTiles::DrawPartInto(PartDraw& part, const Rect& world, int x, int width, int height,
                                size_t triangleBudget) {
  DrawBatcher& batcher = DrawBatcher::Instance();
  glViewport(x, 0, width, height);
  glScissor(x, 0, width, height);
  if (!part.active) {
    glClear(GL_COLOR_BUFFER_BIT);
    part = PartDraw{};
    part.active = true;
  }
  const bool first = part.next == 0;
  // A rest of less than half a budget more is drawn now rather than in a frame of its own.
  if (!first && RestOf(part) <= triangleBudget + triangleBudget / 2) triangleBudget = 0;
  part.next = batcher.DrawPart(ViewOver(world), order, part.next, triangleBudget * 3);
  // The parts must walk one order: a change of it (items came or went) starts again.
  if (!first && order.order != part.order) {
    part = PartDraw{};
  } else if (part.next >= order.order.size()) {
    part = PartDraw{};
    part.finished = true;
  } else if (first) {
    part.order = order.order;
  }
  return batcher.IndicesDrawn() / 3;
}

void LayerTiles::DrawTiles(const std::vector<TileKey>& keys, size_t& triangles, size_t budget) {
  // Side by side in one target: one pass and one resolve for the frame's tiles. A software
  // rasteriser finishes everything queued before it copies a resolved picture, so a pass a
  // tile would wait once a tile.
  DrawBatcher& batcher = DrawBatcher::Instance();
  const int side = pyramid.TilePixels();
  target->BindForDrawing();
  glClearColor(background.r, background.g, background.b, background.a);
  glEnable(GL_SCISSOR_TEST);
  size_t drawn = 0;
  while (drawn < keys.size()) {
    // Only the slots drawn are cleared: the frame's budget may leave the rest unused.
    const GLint x = static_cast<GLint>(drawn) * side;
    glScissor(x, 0, side, side);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(x, 0, side, side);
    batcher.Draw(ViewOver(pyramid.TileRect(keys[drawn])), order);
    ++drawn;
    // Dense parts of the layer cost more a tile: the rest waits for the next frame.
    triangles += batcher.IndicesDrawn() / 3;
    if (budget > 0 && triangles >= budget) break;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  target->Resolve();
  for (size_t i = 0; i < drawn; ++i) KeepTile(keys[i], *target, static_cast<int>(i));
  drawnLastFrame += static_cast<int>(drawn);
}

void LayerTiles::KeepTile(const TileKey& key, RenderTarget& from, int slot) {
  const int side = pyramid.TilePixels();
  Tile& tile = tiles[key.Packed()];
  if (!tile.texture) tile.texture = std::make_shared<Texture>(1, 1);
  tile.texture->SetOpaque(background.a >= 1.0f);
  tile.texture->CopyFromTarget(from, {static_cast<float>(slot) * static_cast<float>(side), 0, static_cast<float>(side),
                                      static_cast<float>(side)});
  tile.lastShown = frame;
}

void LayerTiles::KeepWholeTile() {
  KeepTile(TileKey{}, *wholeTarget, 0);
  // Changes are drawn over the tile itself from now on: its target (1.3 MiB with its
  // samples) is made again only if the whole layer must be drawn again.
  wholeTarget.reset();
}

void LayerTiles::FinishCopies(bool strips) {
  // In lockstep runs the copy is taken in the frame after the drawing, whatever the machine.
  if (wholeCopyPending && wholeFence.Passed(BackgroundWork::Lockstep())) {
    KeepWholeTile();
    wholeCopyPending = false;
  }
  if (strips)
    for (size_t region = 0; region < 2; ++region) CopyStrip(region);
}

void LayerTiles::AddSlots(std::vector<Slot>& into, size_t count) {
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
    into.push_back(std::move(slot));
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
    AddSlots(slots, grow);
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
  PlaceRect(slot, pyramid.TileRect(key), TilePyramid::PartOf(key, source), tile.texture);
}

void LayerTiles::PlaceRect(Slot& slot, const Rect& w, const Rect& uv, const TexturePtr& texture) {
  MeshRenderer* r = slot.renderer.Get();
  if (!r) return;
  if (slot.texture != texture.get() || !(slot.uv == uv)) {
    const Transform& t = GetTransform();
    std::vector<Vec3> v;
    for (Vec2 corner : {Vec2(w.x, w.y), Vec2(w.XMax(), w.y), Vec2(w.XMax(), w.YMax()), Vec2(w.x, w.YMax())}) {
      Vec3 local = t.InverseTransformPoint({corner.x, corner.y, t.Position().z});
      v.emplace_back(local.x, local.y, 0);
    }
    slot.mesh->SetVertices(std::move(v));
    slot.mesh->SetUV({{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}});
    if (slot.texture != texture.get()) r->GetMaterial()->SetMainTexture(texture);
    slot.texture = texture.get();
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
  if (tiles.size() > maxTiles) {
    std::vector<std::pair<uint64_t, uint64_t>> byAge;  // last shown, key
    for (const auto& [key, tile] : tiles)
      if (key != TileKey{}.Packed() && tile.lastShown != frame) byAge.emplace_back(tile.lastShown, key);
    std::sort(byAge.begin(), byAge.end());
    for (size_t i = 0; i < byAge.size() && tiles.size() > maxTiles; ++i) tiles.erase(byAge[i].second);
    tilesDropped = true;
  }
  if (!tilesDropped) return;
  tilesDropped = false;
  // A hidden slot still holds the texture it showed last: a tile dropped from the cache
  // would live on there, past the budget.
  std::unordered_set<const Texture*> kept;
  for (const auto& entry : tiles) kept.insert(entry.second.texture.get());
  for (Slot& slot : slots) {
    if (slot.shown || !slot.texture || kept.contains(slot.texture)) continue;
    if (MeshRenderer* r = slot.renderer.Get()) r->GetMaterial()->SetMainTexture(nullptr);
    slot.texture = nullptr;
  }
}

void LayerTiles::OnDestroy() {
  if (Camera* c = viewer.Get()) c->cullingMask |= Bit();
  if (prepareToken) Graphics::OnPrepareScreen().Remove(prepareToken);
  prepareToken = 0;
  if (watch != ~0u) DrawBatcher::Instance().UnwatchLayers(watch);
  watch = ~0u;
  tiles.clear();
  bands.clear();
  wholeFence.Clear();
  Component::OnDestroy();
}

}  // namespace platform
