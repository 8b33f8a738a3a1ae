#pragma once
// What a thumbnail draws, worked out from the artwork text and its progress without GL, so
// that it can run on worker threads while the gallery keeps drawing.
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerArtworkData.h"
#include "engine/eState.h"
#include "platform/io/Image.h"
#include "platform/vector/Vector.h"

/// One mesh of the thumbnail: all regions in drawing order, their colours as vertex colours.
/// When a coloured region has a gradient, the mesh samples `gradient`, which holds every
/// gradient's picture and a white texel for the solid regions.
struct ThumbnailPiece {
  platform::VectorMesh mesh;     ///< view-box units / 100, y down as in the SVG text
  platform::RgbaImage gradient;  ///< empty when no coloured region has a gradient
};

struct ThumbnailPlan {
  std::vector<ThumbnailPiece> regions;
  platform::VectorMesh lines;  ///< all line art, same units
  /// The special artwork's embedded picture (RGBA rows top down); empty otherwise.
  platform::Image specialImage;
  platform::Rect viewBox;
  /// Set when the text could not be read as an artwork; what could be read is still drawn.
  std::string error;
  /// The artwork's reading when it was read afresh for this plan, for its holder to free
  /// where the time does not show (its teardown is milliseconds for a large artwork).
  std::shared_ptr<const void> leftovers;
};

/// The thumbnail of artwork `id` (special when the id says so) in `mode` with `progress`
/// (a new record when there is no progress file). Regions are numbered as the colouring
/// scene numbers them in that mode, so the ids in the progress record pick the right ones:
/// - basic: a coloured region shows its own fill (colour or gradient), the others white;
/// - freestyle: only solid fills are regions; a coloured one shows the colour of its last
///   entry in the record, the others white;
/// - special, basic: uncoloured regions are white and coloured ones are left out, so that
///   the picture read from `specialImagePath` shows through them.
/// Line art is drawn over the regions with strokes at THUMBNAIL_LINE_FACTOR of their width.
/// The reading and tessellation of the artwork drawn last are kept, with its text (taken, not
/// copied): the next request for the same text, id and mode only recolours them.
ThumbnailPlan PlanThumbnail(std::string svgText, const std::string& id, eState mode, const PlayerArtworkData& progress,
                            const std::string& specialImagePath);

/// Thumbnails are small: line art is drawn thicker than on the canvas so it stays visible.
inline constexpr float THUMBNAIL_LINE_FACTOR = 1.5f;
/// Largest gradient picture edge in texels (smaller gradients get about a texel per pixel).
inline constexpr int THUMBNAIL_GRADIENT_RESOLUTION = 128;
