// The picture of a settled view, drawn ahead in strips and shown in place of the layer.
#include <algorithm>

#include "platform/gfx/GlCommon.h"
#include "platform/gfx/LayerTiles.h"

namespace platform {

void LayerTiles::DrawViewAhead() { pictureRequested = true; }

bool LayerTiles::Ready() {
  if (unavailable) return true;
  if (frame > 0) FinishCopies(!pictureWanted || !PictureUnderWay());
  if (frame == 0 || pictureRequested || whole.active || !tiles.contains(TileKey{}.Packed())) return false;
  return !pictureWanted || PictureDone();
}

bool LayerTiles::PictureDone() const {
  return pictureWanted && std::all_of(bands.begin(), bands.end(), [](const Band& b) { return b.done; });
}

// Strips of the tile target's size over the viewer's pixels, from the bottom left: each
// pixel of the picture is one of the viewer's, drawn as the viewer would draw it.
void LayerTiles::StartPicture(const Camera& camera, const ViewKey& view) {
  pictureRequested = false;
  DropPicture();
  const int width = camera.PixelWidth(), height = camera.PixelHeight(), stripWidth = target->Width() / 2;
  const Rect v = ViewRect(camera);
  const float fw = static_cast<float>(width), fh = static_cast<float>(height);
  for (int y = 0; y < height; y += target->Height())
    for (int x = 0; x < width; x += stripWidth) {
      Band band;
      band.width = std::min(stripWidth, width - x);
      band.height = std::min(target->Height(), height - y);
      band.world = {v.x + v.width * static_cast<float>(x) / fw, v.y + v.height * static_cast<float>(y) / fh,
                    v.width * static_cast<float>(band.width) / fw, v.height * static_cast<float>(band.height) / fh};
      bands.push_back(std::move(band));
    }
  pictureWanted = !bands.empty();
  pictureView = view;
  if (pictureSlots.size() < bands.size()) AddSlots(pictureSlots, bands.size() - pictureSlots.size());
}

bool LayerTiles::PictureUnderWay() const {
  return std::any_of(bands.begin(), bands.end(),
                     [&](const Band& b) { return !b.done && &b != Pending(0) && &b != Pending(1); });
}

const LayerTiles::Band* LayerTiles::Pending(size_t region) const {
  return bandCopyPending[region] < bands.size() ? &bands[bandCopyPending[region]] : nullptr;
}

void LayerTiles::CopyStrip(size_t region) {
  if (bandCopyPending[region] >= bands.size()) return;
  Band& band = bands[bandCopyPending[region]];
  bandCopyPending[region] = NO_BAND;
  if (!band.texture) band.texture = std::make_shared<Texture>(1, 1);
  // Texel for pixel: no filtering may mix the strip's pixels.
  band.texture->SetFilter(FilterMode::Point);
  band.texture->SetOpaque(background.a >= 1.0f);
  band.texture->CopyFromTarget(*target, {static_cast<float>(region) * static_cast<float>(target->Width() / 2), 0,
                                         static_cast<float>(band.width), static_cast<float>(band.height)});
  band.done = true;
}

// The strips are drawn by turns into the two halves of the target. One that is finished
// is copied out only when its half is wanted again: by then a software rasteriser has had
// the next strip's drawing to finish it, instead of being waited for at once.
size_t LayerTiles::DrawPicturePart(size_t budget) {
  size_t triangles = 0;
  auto bind = [&] {
    target->BindForDrawing();
    glClearColor(background.r, background.g, background.b, background.a);
    glEnable(GL_SCISSOR_TEST);
  };
  bind();
  while (!(budget > 0 && triangles >= budget)) {
    if (!bandPart.active) {
      auto next = std::find_if(bands.begin(), bands.end(),
                               [&](const Band& b) { return !b.done && &b != Pending(0) && &b != Pending(1); });
      if (next == bands.end()) break;
      bandInProgress = static_cast<size_t>(next - bands.begin());
      bandRegion = 1 - bandRegion;
      if (bandCopyPending[bandRegion] != NO_BAND) {
        glDisable(GL_SCISSOR_TEST);  // the resolve would only take the scissor's box
        CopyStrip(bandRegion);
        bind();
      }
    }
    Band& band = bands[bandInProgress];
    triangles += DrawPartInto(bandPart, band.world, static_cast<int>(bandRegion) * (target->Width() / 2), band.width,
                              band.height, budget > 0 ? budget - triangles : 0);
    if (!bandPart.finished) {
      if (!bandPart.active) break;  // the order changed: this strip starts again next frame
      continue;
    }
    bandPart = PartDraw{};
    bandCopyPending[bandRegion] = bandInProgress;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The last strips are copied in a later frame (by Ready, or at the start of LateUpdate).
  return triangles;
}

void LayerTiles::ShowPicture(bool shown) {
  if (!shown && !pictureShown) return;
  pictureShown = shown;
  for (size_t i = 0; i < pictureSlots.size(); ++i) {
    if (shown && i < bands.size()) {
      PlaceRect(pictureSlots[i], bands[i].world, {0, 0, 1, 1}, bands[i].texture);
      continue;
    }
    pictureSlots[i].texture = nullptr;
    if (MeshRenderer* r = pictureSlots[i].renderer.Get()) r->SetEnabled(false);
  }
}

void LayerTiles::GiveWayToChanges() {
  if (unavailable || !target) return;
  const bool shown = pictureShown;
  if (!DropChanged() || !shown || pictureShown) return;
  if (Camera* camera = viewer.Get()) camera->cullingMask |= Bit();
  // The frame's renderers are synced already: the strips leave this frame's drawing too.
  for (Slot& slot : pictureSlots)
    if (MeshRenderer* r = slot.renderer.Get()) r->SyncDrawItem();
}

void LayerTiles::DropPicture() {
  ShowPicture(false);
  // The slots' materials let go of the strips' textures too.
  for (Slot& slot : pictureSlots)
    if (MeshRenderer* r = slot.renderer.Get(); r && r->GetMaterial()->MainTexture())
      r->GetMaterial()->SetMainTexture(nullptr);
  pictureWanted = false;
  bands.clear();
  bandPart = PartDraw{};
  bandCopyPending[0] = bandCopyPending[1] = NO_BAND;
}

}  // namespace platform
